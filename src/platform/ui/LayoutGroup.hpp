#pragma once
// Places the active children of its object (those with a rect transform that a layout element
// does not leave out) in rows, columns or a grid, overriding their anchors and positions.
#include <vector>

#include "platform/ui/UiElement.hpp"

namespace eng {

struct LayoutChild {
  RectTransform* rect = nullptr;
  Vec2 preferred;  // canvas units
  Rect placed;     // set by Arrange: screen pixels, before the child's own scale
};

class LayoutGroup : public UiElement {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The size the children need, padding included, in canvas units; `currentSize` is the group's
  // own size now (a grid's column count may depend on its width).
  virtual Vec2 PreferredSize(const std::vector<LayoutChild>& children, Vec2 currentSize) const = 0;
  // Places the children inside `rect` (screen pixels, `scale` pixels per canvas unit).
  virtual void Arrange(const Rect& rect, Vec2 scale, std::vector<LayoutChild>& children) const = 0;

 protected:
  LayoutGroup() : UiElement(kLayoutGroup) {}
  // `rect` less the padding.
  Rect Inner(const Rect& rect, Vec2 scale) const;
};

}  // namespace eng
