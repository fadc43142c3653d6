#pragma once
// What a layout group should make of this element: its preferred size (a negative value: its own
// size), or leave it out of the layout altogether.
#include "platform/ui/UiElement.hpp"

namespace eng {

class LayoutElement final : public UiElement {
 public:
  LayoutElement() : UiElement(kLayoutElement) {}

  bool ignoreLayout = false;
  float preferredWidth = -1;
  float preferredHeight = -1;
};

}  // namespace eng
