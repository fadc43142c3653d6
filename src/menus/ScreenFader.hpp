#pragma once
// The one full-screen overlay image of the process, kept across scene loads, that fades between
// transparent and opaque; every screen reveals itself through it when it opens. The component
// sits on the image, a child of its own canvas object. A fader in a later scene removes its
// canvas at once and the first one stays.
#include <functional>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

namespace eng {
class Image;
}

class ScreenFader final : public eng::Component {
 public:
  static eng::Ref<ScreenFader> Instance;

  eng::Ref<eng::Image> _image;

  // One linear fade of the overlay's alpha from `from` to `to`; on real time when
  // `timescaleIndipendent`, else on scaled time. At the end the image is disabled (when asked)
  // and then `onEnd` is called.
  void DoFade(float from, float to, float duration, std::function<void()> onEnd = nullptr,
              bool timescaleIndipendent = false, bool disableFaderOnEnd = true);
  // The overlay covers the screen.
  void FadeIn(float duration, std::function<void()> onEnd = nullptr, bool timescaleIndipendent = false,
              bool disableFaderOnEnd = true);
  // The overlay uncovers the screen.
  void FadeOut(float duration, std::function<void()> onEnd = nullptr, bool timescaleIndipendent = false,
               bool disableFaderOnEnd = true);
  // Covers in half of `duration`, holds `inBwDelay` seconds, calls `inBwAction`, uncovers in the
  // other half, then calls `onEnd`; scaled time.
  void FadeInOut(float duration, float inBwDelay, std::function<void()> inBwAction = nullptr,
                 std::function<void()> onEnd = nullptr);

  void Awake() override;

 private:
  eng::Routine FadeInOutRoutine(float duration, float inBwDelay, std::function<void()> inBwAction,
                                std::function<void()> onEnd);
};
