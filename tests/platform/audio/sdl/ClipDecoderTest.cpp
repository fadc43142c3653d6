/*
 * Decodes sound files held in memory and checks the resulting 16-bit samples, or the reason given
 * for a refusal. Input comes from the source assets and from small WAV files whose header values
 * each case chooses. DecodeClip reports failure through a clip with zero channels and a text in
 * its error argument, so the refusal tests look at both.
 */
#include "platform/audio/sdl/ClipDecoder.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/engine/Files.hpp"
#include "support/TestPaths.hpp"

namespace {

using eng::DecodeClip;

// A file that cannot be read becomes an empty string, which the decoder refuses, so a missing
// asset shows up as a failed decode.
std::string Asset(const std::string& path) {
  return eng::ReadFile(std::string(STUNTWAY_SOURCE_ASSETS) + "/" + path).value_or("");
}

// Appends the lowest byte first, as WAV requires: 8000 is 0x1F40, and in 4 bytes it becomes 40 1F
// 00 00.
void Put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}

// A WAV file of one format chunk and one data chunk.
std::string Wav(int format, int channels, int rate, int bits, const std::string& data) {
  std::string fmt;
  Put(fmt, std::uint32_t(format), 2);
  Put(fmt, std::uint32_t(channels), 2);
  Put(fmt, std::uint32_t(rate), 4);
  // Bytes per second, then bytes per frame: 8000 Hz mono at 24 bits gives 24000 and 3.
  Put(fmt, std::uint32_t(rate * channels * bits / 8), 4);
  Put(fmt, std::uint32_t(channels * bits / 8), 2);
  Put(fmt, std::uint32_t(bits), 2);
  std::string s = "RIFF";
  // The size counts what follows it: 4 for "WAVE", a chunk header of 8 before the 16 format bytes,
  // and another 8 before the data. With 8 data bytes that is 44.
  Put(s, std::uint32_t(4 + 8 + fmt.size() + 8 + data.size()), 4);
  s += "WAVEfmt ";
  Put(s, std::uint32_t(fmt.size()), 4);
  s += fmt + "data";
  Put(s, std::uint32_t(data.size()), 4);
  return s + data;
}

TEST(ClipDecoder, DecodesTheGamesWavAndOggClips) {
  std::string error;
  eng::PcmClip wav = DecodeClip(Asset("audio/engine/engine_loop.wav"), error);
  ASSERT_EQ(wav.channels, 1) << error;
  EXPECT_EQ(wav.sampleRate, 22050);
  EXPECT_EQ(wav.frames(), 22050u);

  eng::PcmClip ogg = DecodeClip(Asset("audio/music/menu_loop.ogg"), error);
  ASSERT_GT(ogg.channels, 0) << error;
  EXPECT_NEAR(double(ogg.frames()) / ogg.sampleRate, 19.2, 0.1);
}

TEST(ClipDecoder, ReadsEachSampleFormatAsSixteenBits) {
  // 8-bit WAV samples are unsigned around 128: 0 becomes -128 * 256 = -32768, and 255 becomes 127
  // * 256 = 32512.
  std::string u8{char(0x00), char(0xFF)};
  // Three bytes per sample, lowest first: 0x400000 and 0xC00000. Their upper 16 bits are 16384 and
  // -16384.
  std::string s24{char(0x00), char(0x00), char(0x40), char(0x00), char(0x00), char(0xC0)};
  std::string f32(8, '\0');
  // 0.5 * 32767 is 16383.5, which rounds to 16384, and -2 held to -1 gives -32767.
  float f[2] = {0.5f, -2.0f};  // out of range is clamped
  std::memcpy(f32.data(), f, 8);
  struct Case {
    const char* name;
    std::string file;
    std::int16_t first, second;
  } cases[] = {
      {"8-bit", Wav(1, 1, 8000, 8, u8), -32768, 32512},
      {"24-bit", Wav(1, 1, 8000, 24, s24), 16384, -16384},
      {"float", Wav(3, 1, 8000, 32, f32), 16384, -32767},
  };
  for (const Case& c : cases) {
    std::string error;
    eng::PcmClip clip = DecodeClip(c.file, error);
    ASSERT_EQ(clip.samples.size(), 2u) << c.name << ": " << error;
    EXPECT_EQ(clip.samples[0], c.first) << c.name;
    EXPECT_EQ(clip.samples[1], c.second) << c.name;
  }
}

TEST(ClipDecoder, RejectsBrokenAndUnsupportedFilesWithAReason) {
  std::string good = Wav(1, 1, 8000, 16, std::string(8, '\0'));
  // The reason is a part of the expected error text. An empty one marks the case where either
  // failure or a partial result is accepted. The first 20 bytes of the good file stop just before
  // its format fields, and 12 data bytes make two whole frames of three channels, leaving the
  // channel count as the only fault.
  struct Case {
    const char* name;
    std::string file;
    const char* reason;
  } cases[] = {
      {"empty", "", "neither WAV nor Ogg"},
      {"text", "hello, not a sound", "neither WAV nor Ogg"},
      {"truncated header", good.substr(0, 20), "no sound data"},
      {"three channels", Wav(1, 3, 8000, 16, std::string(12, '\0')), "mono or stereo"},
      {"compressed WAV", Wav(2, 1, 8000, 4, std::string(8, '\0')), "not supported"},
      {"absurd rate", Wav(1, 1, 1, 16, std::string(8, '\0')), "4 to 192 kHz"},
      {"Ogg page without Vorbis", std::string("OggS") + std::string(60, '\0'), "Ogg Vorbis"},
      {"truncated Ogg", Asset("audio/music/menu_loop.ogg").substr(0, 3000), ""},
  };
  for (const Case& c : cases) {
    std::string error;
    eng::PcmClip clip = DecodeClip(c.file, error);
    if (std::string(c.reason).empty()) {
      // A cut stream either fails or yields what could be decoded, never more than it holds.
      EXPECT_LT(clip.frames(), 44100u * 2) << c.name;
      continue;
    }
    EXPECT_EQ(clip.channels, 0) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ClipDecoder, RefusesClipsLongerThanTheLimit) {
  std::string error;
  // The third argument is the limit in seconds, and this track lasts about 19.
  eng::PcmClip clip = DecodeClip(Asset("audio/music/menu_loop.ogg"), error, 5);
  EXPECT_EQ(clip.channels, 0);
  EXPECT_NE(error.find("longer than 5 seconds"), std::string::npos) << error;
}

}  // namespace
