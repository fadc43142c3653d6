#pragma once
// Where an element sits in its parent's rect, in canvas units: anchors (fractions of the parent's
// rect), a pivot (fraction of its own), a size added to the anchors' span, and the pivot's offset
// from its anchor point. The object's transform adds its local position (x, y) to that offset and
// scales the element about its pivot, so animations and tweens can move and scale it.
//
// Stretched to its parent:   anchorMin [0, 0], anchorMax [1, 1], sizeDelta [0, 0].
// 200 x 80, centred:         anchorMin = anchorMax = [0.5, 0.5], sizeDelta [200, 80].
#include "platform/ui/UiElement.hpp"

namespace eng {

class RectTransform final : public UiElement {
 public:
  RectTransform() : UiElement(kRect) {}

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};
  Vec2 anchoredPosition{};

  // Fills the parent's rect.
  void Stretch();

  // From this frame's layout (made on the first such read of a frame): the rect in screen
  // pixels, scale included, and screen pixels per canvas unit.
  const Rect& rect() const;
  Vec2 pixelScale() const;

 private:
  friend class UiSystem;
  Rect rect_;
  Vec2 pixelScale_{1, 1};
};

}  // namespace eng
