#pragma once
// Clips everything below its object to its rect: hidden parts are neither drawn nor hit.
#include "platform/ui/UiElement.hpp"

namespace eng {

class RectMask final : public UiElement {
 public:
  RectMask() : UiElement(kClip) {}
};

}  // namespace eng
