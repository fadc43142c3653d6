#pragma once
// A scrolling list: dragging or the wheel moves `content` inside the viewport (its own rect
// unless `viewport` is set), clamped so the content never leaves a gap; what lies outside is
// clipped away (neither drawn nor hit). A press that turns into a drag scrolls the list and does
// not click the button it began on.
//
// Positions are 0..1: vertically 1 shows the top of the content and 0 its bottom; horizontally
// 0 shows its left edge. `onValueChanged` is raised with the vertical position after each move.
#include "platform/engine/Object.hpp"
#include "platform/ui/UiElement.hpp"

namespace eng {

class ScrollRect final : public UiElement {
 public:
  ScrollRect() : UiElement(kScroll | kClip) {}

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 40;  // canvas units per wheel notch
  Event onValueChanged;

  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float h);

  unsigned handles() const override { return kDrag | kScrollWheel; }
  void OnDrag(const PointerEvent& e) override;
  void OnScroll(const PointerEvent& e) override;
  // Keeps the content in bounds when it changed size.
  void LateUpdate() override;

 private:
  // Moves the content by up to `deltaPixels`, within bounds.
  void Move(Vec2 deltaPixels, bool notify);
  // Content and viewport rects, freshly laid out; false without content.
  bool Bounds(Rect& contentRect, Rect& view) const;
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(int axis, float value);
};

}  // namespace eng
