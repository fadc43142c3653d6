#pragma once
// A frame around a button that shows while the button is selected, so that a player moving
// through a screen with the keys or a gamepad sees where Return (or the pad's A) will press.
// It sits on an object under the button with a canvas group, whose alpha it sets.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace eng {
class CanvasGroup;
class Selectable;
}  // namespace eng

class FocusFrame : public eng::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

 private:
  eng::Ref<eng::Selectable> button_;
  eng::Ref<eng::CanvasGroup> group_;
};
