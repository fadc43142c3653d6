#pragma once
// Tweens: a value moved from a start to an end over a duration, run by the engine once a frame
// (after Update, routines and delayed calls). What they move: a text's or image's alpha, a
// canvas group's alpha, a transform's scale, an image's fill amount, or a plain value handed to
// a callback.
//
//   Tween::Alpha(text, 1, 0.3f).OnComplete([&] { ... });
//   Tween::Fill(bar, 0, 5).SetIgnoreTimeScale().OnUpdate([&](float v, float elapsed) { ... });
//
// Timing, exactly:
// - A tween first advances in the first frame that begins after it was made (one made during a
//   frame: the next frame), by that frame's time: scaled time (Time::deltaTime, so it stands
//   still at time scale 0) unless SetIgnoreTimeScale, then real time (Time::unscaledDeltaTime,
//   which goes on at any time scale). A 0.3 s tween made at time t thus ends in the first frame
//   at t + 0.3 or later.
// - The delay passes first, on the same time base; nothing is applied or called during it. The
//   start value is read from the target when the delay is over (SetFrom fixes it instead).
// - Each step sets the target to start + (end - start) * ease(elapsed / duration) and then calls
//   the per-step callback. The step that reaches the duration sets the end value exactly, calls
//   the per-step callback with elapsed = duration, then the completion callback; the tween is
//   over before that callback runs, so it may start new tweens, which advance from the next frame.
// - Easing is Linear unless SetEase says otherwise.
// - Stop() freezes a tween where it is, with no further callbacks; Stop(true) jumps to the end
//   as a natural finish would (end value, per-step callback, completion callback).
// - A tween whose target (or owner, SetOwner) is destroyed ends silently.
#include <functional>
#include <memory>

#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/tween/Ease.hpp"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class Transform;
struct TweenState;

class Tween {
 public:
  Tween() = default;

  static Tween Alpha(Graphic& graphic, float to, float duration);
  static Tween Alpha(CanvasGroup& group, float to, float duration);
  static Tween Scale(Transform& transform, Vec3 to, float duration);
  static Tween Fill(Image& image, float to, float duration);
  // A plain value: only the per-step callback sees it.
  static Tween Value(float from, float to, float duration, std::function<void(float)> onUpdate);

  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  Tween& SetIgnoreTimeScale(bool realTime = true);
  Tween& SetFrom(float from);
  Tween& SetFrom(Vec3 from);
  // Ends the tween silently when `owner` is destroyed (a component whose callbacks these are).
  Tween& SetOwner(const Object& owner);
  // Per step, with the value (for a scale: the eased progress 0..1) and, in the second form,
  // the seconds elapsed since the delay ended.
  Tween& OnUpdate(std::function<void(float value)> f);
  Tween& OnUpdate(std::function<void(float value, float elapsed)> f);
  Tween& OnComplete(std::function<void()> f);

  bool running() const;
  float elapsed() const;
  void Stop(bool complete = false);

  // Tweens now running (or waiting out their delay).
  static int RunningCount();
  // Stops every tween that moves something on this object.
  static void StopAll(const Object& target, bool complete = false);

 private:
  explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
  static Tween Make(std::shared_ptr<TweenState> s);
  std::shared_ptr<TweenState> state_;
};

}  // namespace eng
