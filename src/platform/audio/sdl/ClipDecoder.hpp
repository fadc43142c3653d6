#pragma once
// Sound files decoded whole into 16-bit samples: RIFF WAVE (8, 16, 24 or 32-bit integer and
// 32-bit float PCM) and Ogg Vorbis. The game's clips are short loops and effects, so a whole
// clip in memory is small and the mixer never waits for a disk.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct PcmClip {
  int sampleRate = 0;
  int channels = 0;  // 1 or 2
  std::vector<std::int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// The decoded clip, or an empty one (no channels) with `error` set: not a WAV or Ogg Vorbis
// file, a format it does not take, a damaged stream, or longer than `maxSeconds`.
PcmClip DecodeClip(const std::string& bytes, std::string& error, double maxSeconds = 600);

}  // namespace eng
