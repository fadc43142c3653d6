/*
 * Mixes clips into plain float buffers, so voices can be tested without a sound device. Play gives
 * a positive id, or 0 when it refuses, and that id is used to query or stop the voice. A voice
 * moves on by the frames mixed rather than by the clock, which lets the tests measure duration by
 * counting frames. The helper clips hold one constant level, so the expected output follows from
 * level / 32768 times the volumes.
 */
#include "platform/audio/sdl/Mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using eng::Mixer;
using eng::PcmClip;

// A mono clip of `frames` samples that count up, so the mixed output shows where a voice is.
std::shared_ptr<const PcmClip> Ramp(int rate, int frames, std::int16_t level = 1000) {
  auto c = std::make_shared<PcmClip>();
  c->sampleRate = rate;
  c->channels = 1;
  // Level 16384 comes out as 0.5 at full volume.
  for (int i = 0; i < frames; ++i) c->samples.push_back(std::int16_t(level));
  return c;
}

std::vector<float> MixFrames(Mixer& m, int frames) {
  // Two floats per frame, left and right. The fill of 99 lies far outside the sound range, so a
  // sample that Mix leaves unwritten stands out.
  std::vector<float> out(size_t(frames) * 2, 99.0f);
  m.Mix(out.data(), frames);
  return out;
}

// Frames until the voice ends, mixing in small blocks.
int FramesUntilEnd(Mixer& m, int id) {
  int n = 0;
  // The cap ends the count for a voice that never finishes. Counting in blocks of 10 is why the
  // tests allow a difference of 10.
  while (m.IsPlaying(id) && n < 100000) {
    MixFrames(m, 10);
    n += 10;
  }
  return n;
}

TEST(Mixer, PitchAndRateSetHowLongAClipLasts) {
  // Expected frames are 1000 * outRate / clipRate / pitch: 24000 Hz into 48000 Hz gives 2000, and
  // pitch 2 at equal rates gives 500.
  struct Case {
    int clipRate, outRate;
    float pitch;
    int expectFrames;
  } cases[] = {
      {48000, 48000, 1, 1000}, {48000, 48000, 2, 500}, {48000, 48000, 0.5f, 2000}, {24000, 48000, 1, 2000},
  };
  for (const Case& c : cases) {
    Mixer m(c.outRate);
    int id = m.Play(Ramp(c.clipRate, 1000), 1, c.pitch, false, 128);
    ASSERT_GT(id, 0);
    EXPECT_NEAR(FramesUntilEnd(m, id), c.expectFrames, 10) << c.clipRate << " Hz at pitch " << c.pitch;
  }
}

TEST(Mixer, LoopsUntilStoppedAndMixesBothChannelsFromMono) {
  Mixer m(48000);
  int id = m.Play(Ramp(48000, 100, 16384), 1, 1, true, 128);
  auto out = MixFrames(m, 1000);
  EXPECT_TRUE(m.IsPlaying(id));
  EXPECT_NEAR(out[0], 0.5f, 1e-3f);
  EXPECT_NEAR(out[1], 0.5f, 1e-3f);
  // Index 1998 is the left sample of frame 999, the last one mixed.
  EXPECT_NEAR(out[1998], 0.5f, 1e-3f) << "still sounding after ten passes";
  m.Stop(id);
  EXPECT_FALSE(m.IsPlaying(id));
  EXPECT_EQ(MixFrames(m, 10)[0], 0.0f) << "the output is cleared, not added to";
}

TEST(Mixer, ListenerVolumeScalesAndPauseHoldsThePlace) {
  Mixer m(48000);
  int id = m.Play(Ramp(48000, 1000, 16384), 1, 1, false, 128);
  m.SetListener(0.5f, false);
  MixFrames(m, 100);  // the change glides over one block
  EXPECT_NEAR(MixFrames(m, 100)[0], 0.25f, 1e-3f);
  m.SetListener(0.5f, true);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(MixFrames(m, 100)[0], 0.0f);
  EXPECT_TRUE(m.IsPlaying(id)) << "a paused voice does not run on";
  m.SetListener(1, false);
  // Two blocks of 100 frames were heard before the pause, and the 50 paused blocks used up none,
  // so 800 of the 1000 remain.
  EXPECT_NEAR(FramesUntilEnd(m, id), 800, 10) << "it goes on from where it was held";
}

TEST(Mixer, SumsVoicesWithoutGoingPastFullScale) {
  Mixer m(48000);
  m.Play(Ramp(48000, 1000, 30000), 1, 1, false, 128);
  m.Play(Ramp(48000, 1000, 30000), 1, 1, false, 128);
  auto out = MixFrames(m, 10);
  // Each voice gives 30000 / 32768, about 0.92. The sum of 1.83 is held at 1.
  EXPECT_EQ(out[0], 1.0f);
}

TEST(Mixer, AFullMixerGivesWayOnlyToMoreImportantSounds) {
  // With room for two voices, the last argument of Play decides who stays, and a lower number
  // matters more. A newcomer at 200 only equals the weakest voice and is refused, while one at 50
  // replaces it.
  Mixer m(48000, 2);
  int music = m.Play(Ramp(48000, 1000), 1, 1, true, 0);
  int chatter = m.Play(Ramp(48000, 1000), 1, 1, true, 200);
  EXPECT_EQ(m.Play(Ramp(48000, 1000), 1, 1, false, 200), 0) << "no more important than the least";
  int crash = m.Play(Ramp(48000, 1000), 1, 1, false, 50);
  EXPECT_GT(crash, 0);
  EXPECT_TRUE(m.IsPlaying(music));
  EXPECT_FALSE(m.IsPlaying(chatter)) << "the least important voice made room";
  EXPECT_EQ(m.voiceCount(), 2);
}

TEST(Mixer, RefusesEmptyClips) {
  Mixer m(48000);
  // Both a null pointer and a clip without samples are refused, the latter even when asked to
  // loop.
  EXPECT_EQ(m.Play(nullptr, 1, 1, false, 128), 0);
  EXPECT_EQ(m.Play(std::make_shared<PcmClip>(), 1, 1, true, 128), 0);
}

}  // namespace
