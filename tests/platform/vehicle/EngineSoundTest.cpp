/*
 * Checks the way from driving to sound: revs from speed and throttle, pitch and volume from revs,
 * and the loop that plays. The fixture installs a backend that keeps a record of what is played
 * before it creates the sound. The calculations are called directly, without running frames; the
 * playback test runs two frames first, then looks at the source and the backend's record.
 */
#include "platform/vehicle/EngineSound.hpp"

#include <gtest/gtest.h>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "support/TestEngine.hpp"

namespace {

struct EngineSoundTest : ::testing::Test {
  test::EngineFixture fx;
  eng::EngineSound* sound = nullptr;
  void SetUp() override {
    eng::AudioBackend::Install(std::make_unique<eng::NullAudioBackend>());
    sound = eng::GameObject::Create("Engine")->AddComponent<eng::EngineSound>();
  }
};

TEST_F(EngineSoundTest, RevsClimbInEachGearAndDropAtTheChange) {
  const float top = 200, idle = 900, max = 6600;
  EXPECT_FLOAT_EQ(sound->TargetRpm(0, top, 0), idle);
  EXPECT_FLOAT_EQ(sound->TargetRpm(0, top, 1), idle + (max - idle) * 0.6f) << "revving at a standstill";
  EXPECT_FLOAT_EQ(sound->TargetRpm(top, top, 0), max);
  EXPECT_FLOAT_EQ(sound->TargetRpm(-top, top, 0), max) << "reversing revs the same";
  // Gears change at each fifth of the top speed: 39 is just below the first change, 41 just above
  // it, and 20 is halfway through first gear.
  float beforeChange = sound->TargetRpm(top / 5 - 1, top, 0), afterChange = sound->TargetRpm(top / 5 + 1, top, 0);
  EXPECT_GT(beforeChange, afterChange + 3000) << "second gear starts low";
  EXPECT_GT(sound->TargetRpm(top / 5 - 1, top, 0), sound->TargetRpm(top / 10, top, 0)) << "climbs within a gear";
}

TEST_F(EngineSoundTest, PitchFollowsTheRuleOfTheProfile) {
  // Pitch is rpm / 3000 held between 0.3 and 2.2: 4500 gives 1.5, while 20000 would give 6.7 and
  // stays at 2.2.
  struct Case {
    float rpm, pitch;
  } cases[] = {{100, 0.3f}, {900, 0.3f}, {3000, 1.0f}, {4500, 1.5f}, {6600, 2.2f}, {20000, 2.2f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(sound->PitchFor(c.rpm), c.pitch) << c.rpm << " rpm";
  EXPECT_FLOAT_EQ(sound->VolumeFor(900, 0), 0.45f);
  EXPECT_FLOAT_EQ(sound->VolumeFor(6600, 1), 1.0f);
}

TEST_F(EngineSoundTest, PlaysTheEngineLoopOnItsObject) {
  fx.engine->RunFrames(2);
  auto* source = sound->GetComponent<eng::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(source->loop);
  const auto& played = eng::NullAudioBackend::Active()->played();
  ASSERT_FALSE(played.empty());
  EXPECT_EQ(played.back().voice.clip, "audio/engine/engine_loop.wav");
}

}  // namespace
