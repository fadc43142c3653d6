/*
 * Picks a decoder by the file's first bytes and turns the whole file into interleaved 16-bit
 * samples. WAV chunks are walked by hand and each sample width is brought to 16 bits; Ogg Vorbis
 * goes through vorbisfile, which reads the string in memory through the callbacks here. Both paths
 * refuse more than two channels, rates outside 4 to 192 kHz and clips over the time limit.
 */
#include "platform/audio/sdl/ClipDecoder.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

std::uint32_t Little(const std::string& s, size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::uint8_t(s[at + size_t(i)]);
  return v;
}

// Clamping comes first so that a loud sample cannot overflow: 1.5 and 1.0 both give 32767, and
// -1.0 gives -32767.
std::int16_t FromFloat(float v) { return std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

PcmClip DecodeWav(const std::string& s, std::string& error, double maxSeconds) {
  PcmClip clip;
  int format = 0, bits = 0, channels = 0;
  std::uint32_t rate = 0;
  for (size_t at = 12; at + 8 <= s.size();) {
    std::uint32_t size = Little(s, at + 4, 4);
    size_t body = at + 8;
    // A chunk may claim more bytes than the file holds; a file cut short then yields the samples
    // it has.
    size_t available = std::min<size_t>(size, s.size() - body);
    if (s.compare(at, 4, "fmt ") == 0) {
      if (available < 16) break;
      format = int(Little(s, body, 2));
      channels = int(Little(s, body + 2, 2));
      rate = Little(s, body + 4, 4);
      bits = int(Little(s, body + 14, 2));
      if (format == 0xFFFE && available >= 26) format = int(Little(s, body + 24, 2));  // extensible: the sub-format
    } else if (s.compare(at, 4, "data") == 0) {
      if (!channels) {
        error = "data before the format";
        return {};
      }
      if (channels < 1 || channels > 2 || rate < 4000 || rate > 192000) {
        error = "only mono or stereo at 4 to 192 kHz";
        return {};
      }
      bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
      bool fl = format == 3 && bits == 32;
      if (!pcm && !fl) {
        error = "WAV format " + std::to_string(format) + " with " + std::to_string(bits) + " bits is not supported";
        return {};
      }
      size_t width = size_t(bits / 8);
      size_t count = available / width;
      // An incomplete last frame is dropped: 7 stereo samples become 6.
      count -= count % size_t(channels);
      if (double(count / size_t(channels)) / rate > maxSeconds) {
        error = "longer than " + std::to_string(int(maxSeconds)) + " seconds";
        return {};
      }
      clip.samples.resize(count);
      for (size_t i = 0; i < count; ++i) {
        size_t p = body + i * width;
        std::int16_t v = 0;
        if (fl) {
          float f;
          std::uint32_t raw = Little(s, p, 4);
          std::memcpy(&f, &raw, 4);
          v = std::isfinite(f) ? FromFloat(f) : 0;
        } else if (bits == 8) {
          // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes 0
          // and 255 becomes 32512.
          v = std::int16_t((int(std::uint8_t(s[p])) - 128) << 8);
        } else {
          // The top 16 bits of a little-endian signed sample.
          v = std::int16_t(Little(s, p + width - 2, 2));
        }
        clip.samples[i] = v;
      }
      clip.sampleRate = int(rate);
      clip.channels = channels;
      return clip;
    }
    // Chunks are padded to an even length: after a body of 5 bytes one more is skipped.
    at = body + size + (size & 1);
    // A size beyond the whole file ends the walk, even where a 32-bit size_t would let the sum
    // above wrap round to an earlier chunk.
    if (size > s.size()) break;
  }
  error = "no sound data in the WAV file";
  return {};
}

struct Reader {
  const std::string* bytes;
  size_t at = 0;
};

size_t ReadCb(void* out, size_t size, size_t n, void* src) {
  auto* r = static_cast<Reader*>(src);
  // The position never passes the end, since SeekCb refuses such targets, so this subtraction
  // cannot wrap.
  size_t want = size * n, left = r->bytes->size() - r->at;
  size_t got = std::min(want, left);
  std::memcpy(out, r->bytes->data() + r->at, got);
  r->at += got;
  return size ? got / size : 0;
}

int SeekCb(void* src, ogg_int64_t offset, int whence) {
  auto* r = static_cast<Reader*>(src);
  ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(r->at) : ogg_int64_t(r->bytes->size());
  ogg_int64_t to = base + offset;
  if (to < 0 || to > ogg_int64_t(r->bytes->size())) return -1;
  r->at = size_t(to);
  return 0;
}

long TellCb(void* src) { return long(static_cast<Reader*>(src)->at); }

PcmClip DecodeOgg(const std::string& s, std::string& error, double maxSeconds) {
  Reader reader{&s};
  OggVorbis_File vf;
  // There is no close callback: the bytes belong to the caller and the reader is a local, so
  // vorbisfile has nothing to release for them.
  ov_callbacks cb{ReadCb, SeekCb, nullptr, TellCb};
  if (ov_open_callbacks(&reader, &vf, nullptr, 0, cb) != 0) {
    error = "not a readable Ogg Vorbis stream";
    return {};
  }
  PcmClip clip;
  vorbis_info* info = ov_info(&vf, -1);
  if (!info || info->channels < 1 || info->channels > 2 || info->rate < 4000 || info->rate > 192000) {
    ov_clear(&vf);
    error = "only mono or stereo Ogg Vorbis at 4 to 192 kHz";
    return {};
  }
  clip.sampleRate = int(info->rate);
  clip.channels = info->channels;
  // Counted in samples over all channels: 600 seconds of 44.1 kHz stereo allow 52,920,000.
  const size_t limit = size_t(maxSeconds * info->rate) * size_t(info->channels);
  char buffer[8192];
  int section = 0;
  while (true) {
    // Asks for little-endian, 16-bit, signed samples; the result is in bytes, so 4096 bytes are
    // 2048 samples.
    long got = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (got == 0) break;
    if (got < 0) {
      if (got == OV_HOLE) continue;  // a gap in the stream: go on after it
      ov_clear(&vf);
      error = "damaged Ogg Vorbis data";
      return {};
    }
    size_t n = size_t(got) / 2;
    size_t old = clip.samples.size();
    clip.samples.resize(old + n);
    std::memcpy(clip.samples.data() + old, buffer, n * 2);
    // Checked after each piece, so an overlong stream is given up at most one buffer past the
    // limit instead of being decoded whole.
    if (clip.samples.size() > limit) {
      ov_clear(&vf);
      error = "longer than " + std::to_string(int(maxSeconds)) + " seconds";
      return {};
    }
  }
  ov_clear(&vf);
  clip.samples.resize(clip.samples.size() - clip.samples.size() % size_t(clip.channels));
  return clip;
}

}  // namespace

PcmClip DecodeClip(const std::string& bytes, std::string& error, double maxSeconds) {
  if (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0)
    return DecodeWav(bytes, error, maxSeconds);
  if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return DecodeOgg(bytes, error, maxSeconds);
  error = "neither WAV nor Ogg Vorbis";
  return {};
}

}  // namespace eng
