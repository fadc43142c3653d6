/*
 * Gives out the rect and pixel scale that the UI system computes, asking it first for this frame's
 * layout. Without a UI system the last stored values are returned.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/ui/UiSystem.hpp"

namespace eng {

const Rect& RectTransform::rect() const {
  if (UiSystem* ui = UiSystem::Get()) ui->EnsureLayout();
  return rect_;
}

Vec2 RectTransform::pixelScale() const {
  if (UiSystem* ui = UiSystem::Get()) ui->EnsureLayout();
  return pixelScale_;
}

// With sizeDelta at zero the rect equals the anchors' span, whatever the pivot.
void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
}

ENG_COMPONENT(RectTransform) {
  t.field("anchorMin", &RectTransform::anchorMin);
  t.field("anchorMax", &RectTransform::anchorMax);
  t.field("pivot", &RectTransform::pivot);
  t.field("sizeDelta", &RectTransform::sizeDelta);
  t.field("anchoredPosition", &RectTransform::anchoredPosition);
}

}  // namespace eng
