/*
 * Turns pointer positions, navigation steps and direct calls into a value inside the range. They
 * all go through one setter, which limits and stores the value, moves the fill and handle anchors,
 * then raises the event, so listeners see the finished state. Pointer input and visuals both
 * mirror the fraction for reversed directions.
 */
#include "platform/ui/Slider.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // The signs cancel when the range runs backwards: 7.5 between 10 and 0 gives -2.5 / -10 = 0.25.
  return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // A NaN or infinite value falls to the lower bound.
  v = Clamp(std::isfinite(v) ? v : lo, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value) return;
  value = v;
  SyncVisuals();
  if (notify) onValueChanged.Invoke(value);
}

void Slider::SetFromPointer(Vec2 p) {
  // The handle moves within its parent (the "handle area"), else the fill's parent, else the slider.
  const RectTransform* areaRect = &rectTransform();
  RectTransform* part = handleRect ? handleRect.get() : fillRect.get();
  if (part && part->transform().parent())
    if (auto* parentRect = part->transform().parent()->gameObject().GetComponent<RectTransform>()) areaRect = parentRect;
  const Rect& area = areaRect->rect();
  float span = vertical() ? area.height : area.width;
  if (span <= 0) return;
  // An area starting at x 100 and 200 wide, pressed at 150, gives 0.25; right to left that becomes
  // 0.75.
  float n = vertical() ? (p.y - area.y) / span : (p.x - area.x) / span;
  n = Clamp01(n);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
  if (IsInteractable()) SetFromPointer(e.position);
}

bool Slider::OnMove(int dx, int dy) {
  int along = vertical() ? dy : dx;
  if (along == 0 || !IsInteractable()) return false;
  // Without whole numbers a step is a tenth of the range, such as 5 for 0 to 50.
  float step = wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f;
  SetValue(value + float(reversed() ? -along : along) * step);
  return true;
}

void Slider::SyncVisuals() {
  float n = normalizedValue();
  int axis = vertical() ? 1 : 0;
  auto at = [axis](Vec2& v) -> float& { return axis ? v.y : v.x; };
  if (fillRect) {
    // At a fraction of 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
    at(fillRect->anchorMin) = reversed() ? 1 - n : 0;
    at(fillRect->anchorMax) = reversed() ? 1 : n;
  }
  if (handleRect) {
    float h = reversed() ? 1 - n : n;
    at(handleRect->anchorMin) = h;
    at(handleRect->anchorMax) = h;
  }
}

ENG_COMPONENT(Slider) {
  t.base<Selectable>();
  t.field("minValue", &Slider::minValue);
  t.field("maxValue", &Slider::maxValue);
  t.field("value", &Slider::value);
  t.field("wholeNumbers", &Slider::wholeNumbers);
  t.field("direction", &Slider::direction);
  t.field("fillRect", &Slider::fillRect);
  t.field("handleRect", &Slider::handleRect);
  t.field("onValueChanged", &Slider::onValueChanged);
  t.op("SetValue", &Slider::SetValue);
}

}  // namespace eng
