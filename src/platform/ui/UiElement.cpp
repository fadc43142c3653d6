/*
 * Rect overlap, the fractions behind a text anchor, and the lookup that hands an element its rect
 * transform.
 */
#include "platform/ui/UiElement.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace eng {

Rect Rect::Intersect(const Rect& o) const {
  float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
  float x1 = std::min(xMax(), o.xMax()), y1 = std::min(yMax(), o.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Vec2 AnchorFraction(TextAnchor a) {
  // The enum runs row by row from the top: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 and 7 / 3 = 2
  // gives 0.
  int i = int(a);
  return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

RectTransform& UiElement::rectTransform() const {
  if (kind_ & kRect) return *const_cast<RectTransform*>(static_cast<const RectTransform*>(this));
  RectTransform* r = gameObject().GetComponent<RectTransform>();
  return r ? *r : *gameObject().AddComponent<RectTransform>();
}

}  // namespace eng
