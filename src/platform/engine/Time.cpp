/*
 * Reads and sets the clock values kept in the Engine's time record; nothing is stored here.
 */
#include "platform/engine/Time.hpp"

#include "platform/engine/Engine.hpp"

namespace eng {

float Time::deltaTime() {
  auto& t = Engine::Get().time;
  // Code shared by frame and physics updates gets 0.02 within a fixed step and the frame's own
  // length elsewhere.
  return t.inFixedStep ? fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Get().time.unscaledDeltaTime; }
double Time::time() {
  auto& t = Engine::Get().time;
  return t.inFixedStep ? t.fixedTime : t.time;
}
double Time::realtimeSinceStartup() { return Engine::Get().time.realtime; }
float Time::timeScale() { return Engine::Get().time.timeScale; }
// Negative scales become 0, so -1 pauses scaled time.
void Time::SetTimeScale(float scale) { Engine::Get().time.timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return Engine::Get().time.frameCount; }
int Time::targetFrameRate() { return Engine::Get().time.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Get().time.targetFrameRate = fps; }

}  // namespace eng
