#include "platform/window/FramePacer.hpp"

#include <gtest/gtest.h>

namespace {

using Clock = eng::FramePacer::Clock;
using std::chrono::milliseconds;

TEST(FramePacer, DeadlinesFollowByWholePeriodsWithoutDrift) {
  eng::FramePacer p;
  Clock::time_point t0{};
  auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
  EXPECT_EQ(p.Deadline(t0, 60), t0 + period);
  // A frame that starts late (but within a period) does not push later ones back.
  EXPECT_EQ(p.Deadline(t0 + period + milliseconds(3), 60), t0 + 2 * period);
  EXPECT_EQ(p.Deadline(t0 + 2 * period, 60), t0 + 3 * period);
  // Far behind: a fresh schedule instead of a burst of catch-up frames.
  Clock::time_point late = t0 + milliseconds(500);
  EXPECT_EQ(p.Deadline(late, 60), late + period);
  // A new target starts a new schedule; no target, no wait.
  auto fast = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 300));
  EXPECT_EQ(p.Deadline(late + milliseconds(1), 300), late + milliseconds(1) + fast);
  EXPECT_EQ(p.Deadline(late + milliseconds(2), -1), late + milliseconds(2));
  EXPECT_EQ(p.Deadline(late + milliseconds(2), 0), late + milliseconds(2));
}

TEST(FramePacer, MeasuresFramesAndCutsStalls) {
  eng::FramePacer p;
  Clock::time_point t0{};
  EXPECT_FLOAT_EQ(p.Measure(t0), 1.0f / 60);
  EXPECT_NEAR(p.Measure(t0 + milliseconds(10)), 0.010f, 1e-6f);
  EXPECT_FLOAT_EQ(p.Measure(t0 + milliseconds(5010)), 0.25f);
}

}  // namespace
