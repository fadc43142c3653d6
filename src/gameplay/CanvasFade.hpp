#pragma once
// Fades the canvas group on its object to an opacity over a short moment of real time, so that
// a layout event can reveal or hide a whole group of controls.
#include "platform/engine/Component.hpp"

class CanvasFade : public eng::Component {
 public:
  float duration = 0.3f;  // real seconds
  void FadeTo(float alpha);
};
