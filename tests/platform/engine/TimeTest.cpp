// Frame times, the time scale and the fixed physics step.
#include "platform/engine/Time.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestSupport.hpp"

namespace engtest {
namespace {

using eng::Time;

// Each test drives the engine by hand, and the probe's hook copies the clock during the callbacks.
// Tests can then compare what a component saw inside a frame with what Time reports after it.
class Times : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    probe = MakeProbe("t");
    EngineProbe::Hook() = [this](EngineProbe& p, const std::string& e) {
      if (p.label != "t") return;
      if (e == "FixedUpdate") {
        ++fixedSteps;
        fixedDelta = Time::deltaTime();
        fixedTime = Time::time();
      } else if (e == "Update") {
        frameDelta = Time::deltaTime();
        frameInUpdate = Time::frameCount();
      }
    };
  }
  EngineProbe* probe = nullptr;
  int fixedSteps = 0;
  float fixedDelta = 0, frameDelta = 0;
  double fixedTime = 0;
  // -1 is no real frame number, so the check for frame 0 fails if Update never ran.
  long frameInUpdate = -1;
};

TEST_F(Times, ScaledAndRealTimeAdvance) {
  EXPECT_EQ(Time::frameCount(), 0);
  engine_->Frame(0.1f);
  EXPECT_EQ(frameInUpdate, 0) << "the first frame is frame 0";
  EXPECT_EQ(Time::frameCount(), 1);
  Time::SetTimeScale(0.5f);
  engine_->Frame(0.1f);
  EXPECT_FLOAT_EQ(frameDelta, 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  // The first frame adds 0.1 at scale 1, the second 0.1 * 0.5 = 0.05; real time adds 0.1 twice.
  EXPECT_NEAR(Time::time(), 0.15, 1e-6);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.2, 1e-6);
  Time::SetTimeScale(-3);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "no negative time";
}

TEST_F(Times, TimeScaleZeroStopsScaledTimeAndPhysicsButNotRealTime) {
  engine_->RunFrames(5, 0.02f);
  const double scaled = Time::time();
  const int steps = fixedSteps;
  Time::SetTimeScale(0);
  engine_->RunFrames(30, 0.02f);
  EXPECT_EQ(Time::time(), scaled);
  EXPECT_EQ(fixedSteps, steps);
  EXPECT_EQ(frameDelta, 0.0f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.7, 1e-5);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
  EXPECT_EQ(Time::frameCount(), 35);
  EXPECT_EQ(CountOf("t.Update"), 35) << "frames go on";
}

TEST_F(Times, FixedStepsFollowScaledTimeWhateverTheFrameLength) {
  // Two seconds of play in frames of each length: one hundred steps of 0.02 s.
  for (float frame : {0.005f, 0.01f, 1.0f / 60.0f, 0.02f, 0.03f, 0.05f, 0.1f, 0.25f, 1.0f / 3.0f}) {
    SCOPED_TRACE(frame);
    const int before = fixedSteps;
    // Rounding to whole frames can miss two seconds slightly: 0.03 gives 67 frames, or 2.01 s.
    // That, and the part of a step left from the length before, is why the count may be off by
    // one.
    const int frames = int(std::lround(2.0 / frame));
    engine_->RunFrames(frames, frame);
    EXPECT_NEAR(fixedSteps - before, 100, 1);
    EXPECT_FLOAT_EQ(fixedDelta, Time::fixedDeltaTime);
    // Physics advances in whole steps, so its last time may differ from game time by up to one
    // step.
    EXPECT_NEAR(fixedTime, Time::time(), Time::fixedDeltaTime + 1e-4) << "physics keeps up with game time";
  }
}

TEST_F(Times, CatchUpAfterALongFrameIsBounded) {
  engine_->Frame(5.0f);
  EXPECT_FLOAT_EQ(frameDelta, Time::maximumDeltaTime);
  EXPECT_NEAR(Time::time(), Time::maximumDeltaTime, 1e-6);
  EXPECT_LE(fixedSteps, int(Time::maximumDeltaTime / Time::fixedDeltaTime) + 1);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0, 1e-6) << "real time is not cut";
  const int steps = fixedSteps;
  engine_->Frame(0.02f);
  // A 0.02 s frame is worth one step; the second allows for a fraction left over from the long
  // frame.
  EXPECT_LE(fixedSteps - steps, 2) << "no backlog carried over";
}

}  // namespace
}  // namespace engtest
