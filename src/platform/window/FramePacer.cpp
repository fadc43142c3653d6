/*
 * Plans when a frame should end and, separately, measures how long frames really take.
 */
#include "platform/window/FramePacer.hpp"

#include <algorithm>

namespace eng {

FramePacer::Clock::time_point FramePacer::Deadline(Clock::time_point frameStart, int targetFps) {
  if (targetFps <= 0) {
    scheduled_ = false;
    return frameStart;
  }
  auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFps));
  // At 50 fps the period is 20 ms: starting 5 ms past the old deadline keeps the schedule, 25 ms
  // past restarts it.
  if (!scheduled_ || targetFps != lastTarget_ || frameStart > deadline_ + period) deadline_ = frameStart;
  deadline_ += period;
  scheduled_ = true;
  lastTarget_ = targetFps;
  return deadline_;
}

float FramePacer::Measure(Clock::time_point now) {
  float dt = measured_ ? std::chrono::duration<float>(now - last_).count() : 1.0f / 60.0f;
  last_ = now;
  measured_ = true;
  return std::clamp(dt, 0.0f, 0.25f);
}

}  // namespace eng
