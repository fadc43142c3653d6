#pragma once
// Frame pacing for windowed runs: holds frames to the engine's target frame rate
// (Time::targetFrameRate; 0 or less is unlimited, vsync aside) and measures each frame's real
// length for Engine::Frame. Deadlines follow each other by whole periods, so the rate does not
// drift; a frame that overran by more than a period starts a fresh schedule instead of rushing.
#include <chrono>

namespace eng {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // When the frame that started at `frameStart` should end; frameStart itself when unlimited.
  Clock::time_point Deadline(Clock::time_point frameStart, int targetFps);
  // Real seconds since the last call (1/60 the first time), cut to a quarter second so a
  // stall (window dragged, debugger) does not throw the game forward.
  float Measure(Clock::time_point now);

 private:
  Clock::time_point deadline_{};
  bool scheduled_ = false;
  int lastTarget_ = 0;
  Clock::time_point last_{};
  bool measured_ = false;
};

}  // namespace eng
