/*
 * Shrinks a group's rect by its scaled padding, and registers the fields that layout groups share.
 */
#include "platform/ui/LayoutGroup.hpp"

namespace eng {

Rect LayoutGroup::Inner(const Rect& r, Vec2 s) const {
  // The origin is the bottom-left corner, so bottom padding moves it while top padding only
  // reduces the height.
  return {r.x + float(padding.left) * s.x, r.y + float(padding.bottom) * s.y,
          r.width - float(padding.left + padding.right) * s.x, r.height - float(padding.top + padding.bottom) * s.y};
}

ENG_COMPONENT(LayoutGroup) {
  t.field("padding", &LayoutGroup::padding);
  t.field("childAlignment", &LayoutGroup::childAlignment);
}

}  // namespace eng
