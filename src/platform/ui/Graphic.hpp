#pragma once
// Something drawn: a colour with alpha, and whether the pointer hits it. The drawn alpha is the
// colour's alpha times every canvas group above it; a button tints its graphic by its state.
#include "platform/ui/UiElement.hpp"

namespace eng {

class Graphic : public UiElement {
 public:
  Color color{1, 1, 1, 1};
  // Whether the pointer stops here. A graphic that is fully transparent still takes the pointer.
  bool raycastTarget = true;

  float alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }
  // The colour a button's state multiplies into this graphic's colour when drawn.
  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }

 protected:
  Graphic() : UiElement(kGraphic) {}

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace eng
