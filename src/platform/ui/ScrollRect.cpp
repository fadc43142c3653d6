/*
 * Scrolls by changing the content's anchoredPosition. Drags, the wheel, the position setters and
 * the per-frame check all end in one clamped move, which measures both rects in screen pixels,
 * limits the shift and converts it to the parent's units. y grows upward, so a rect's low edge is
 * its bottom and vertical position 1 shows the top.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {
namespace {
float Lo(const Rect& r, int axis) { return axis ? r.y : r.x; }
float Size(const Rect& r, int axis) { return axis ? r.height : r.width; }
}  // namespace

bool ScrollRect::Bounds(Rect& c, Rect& v) const {
  if (!content) return false;
  if (UiSystem* ui = UiSystem::Get()) ui->UpdateLayout();
  c = content->rect();
  v = viewport ? viewport->rect() : rectTransform().rect();
  return true;
}

float ScrollRect::NormalizedOn(int axis) const {
  Rect c, v;
  if (!Bounds(c, v)) return 0;
  float hidden = Size(c, axis) - Size(v, axis);
  // Content that fits shows its top (or left) edge.
  if (hidden <= 0.5f) return axis ? 1.0f : 0.0f;
  // Content 1000 high in a view of 400 hides 600; with its bottom 150 below the view's, the
  // position is 150 / 600 = 0.25.
  return Clamp01((Lo(v, axis) - Lo(c, axis)) / hidden);
}

void ScrollRect::SetNormalizedOn(int axis, float value) {
  Rect c, v;
  if (!Bounds(c, v)) return;
  float hidden = std::max(0.0f, Size(c, axis) - Size(v, axis));
  float target = Lo(v, axis) - Clamp01(value) * hidden;
  float d = target - Lo(c, axis);
  Move(axis ? Vec2{0, d} : Vec2{d, 0}, true);
}

float ScrollRect::verticalNormalizedPosition() const { return NormalizedOn(1); }
void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalizedOn(1, v); }
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedOn(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float h) { SetNormalizedOn(0, h); }

void ScrollRect::Move(Vec2 d, bool notify) {
  Rect c, v;
  if (!Bounds(c, v)) return;
  float moved[2] = {0, 0};
  bool enabledAxis[2] = {horizontal, vertical};
  float want[2] = {d.x, d.y};
  for (int axis = 0; axis < 2; ++axis) {
    float lo = Lo(c, axis), size = Size(c, axis), vlo = Lo(v, axis), vsize = Size(v, axis);
    // A disabled axis ignores the requested shift but is still clamped below.
    float target = enabledAxis[axis] ? lo + want[axis] : lo;
    // Longer content stays over the whole view; shorter content keeps to its top (or left) edge.
    if (size >= vsize) target = std::clamp(target, vlo + vsize - size, vlo);
    else target = axis ? vlo + vsize - size : vlo;
    moved[axis] = target - lo;
  }
  // A drag against the end of the list moves nothing and so raises no event.
  if (std::fabs(moved[0]) < 1e-4f && std::fabs(moved[1]) < 1e-4f) return;
  Vec2 scale = content->pixelScale();
  Vec3 s = content->transform().localScale();
  // anchoredPosition is in the parent's units: undo the content's own scale.
  float px = scale.x / (s.x != 0 ? s.x : 1), py = scale.y / (s.y != 0 ? s.y : 1);
  // With a pixel scale of 3, of which 1.5 is the content's own, 60 pixels become 60 / 2 = 30
  // units. A zero scale counts as 1 to avoid dividing by zero.
  content->anchoredPosition.x += moved[0] / (px != 0 ? px : 1);
  content->anchoredPosition.y += moved[1] / (py != 0 ? py : 1);
  if (UiSystem* ui = UiSystem::Get()) ui->UpdateLayout();
  if (notify) onValueChanged.Invoke(verticalNormalizedPosition());
}

void ScrollRect::OnDrag(const PointerEvent& e) { Move(e.delta, true); }

void ScrollRect::OnScroll(const PointerEvent& e) {
  float px = content ? content->pixelScale().y : 1;
  // A positive notch moves the content down, which shows more of its top: one notch at sensitivity
  // 40 and scale 2 is 80 pixels.
  float d = -e.scroll * scrollSensitivity * px;
  Move(vertical ? Vec2{0, d} : Vec2{d, 0}, true);
}

// A zero move still runs the clamp, which pulls resized content back without raising the event.
void ScrollRect::LateUpdate() { Move({0, 0}, false); }

ENG_COMPONENT(ScrollRect) {
  t.field("content", &ScrollRect::content);
  t.field("viewport", &ScrollRect::viewport);
  t.field("horizontal", &ScrollRect::horizontal);
  t.field("vertical", &ScrollRect::vertical);
  t.field("scrollSensitivity", &ScrollRect::scrollSensitivity);
  t.field("onValueChanged", &ScrollRect::onValueChanged);
  t.op("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

}  // namespace eng
