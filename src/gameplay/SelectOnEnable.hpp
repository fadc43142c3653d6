#pragma once
// Selects the button on its object whenever it appears, so that a panel opened from the
// keyboard or a gamepad answers Return (or the pad's A) at once.
#include "platform/engine/Component.hpp"

class SelectOnEnable : public eng::Component {
 public:
  void OnEnable() override;
};
