#pragma once
// Frame times and the global time scale. Scaled time follows the time scale (0 stops it and the
// physics steps); real time ignores it. The physics step is fixed at 0.02 s of scaled time.
namespace eng {

class Time {
 public:
  static constexpr float fixedDeltaTime = 0.02f;

  // Scaled seconds of this frame (inside a physics step: the step).
  static float deltaTime();
  static float unscaledDeltaTime();
  // Scaled seconds since start-up.
  static double time();
  // Real seconds since start-up (simulated in headless runs with a fixed frame time).
  static double realtimeSinceStartup();
  static double unscaledTime() { return realtimeSinceStartup(); }
  static float timeScale();
  static void SetTimeScale(float scale);
  static long frameCount();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  // The most scaled time one frame may advance by; longer frames are cut, bounding physics catch-up.
  static constexpr float maximumDeltaTime = 1.0f / 3.0f;
};

}  // namespace eng
