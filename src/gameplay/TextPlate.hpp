#pragma once
// A plate behind a line of text on the driving screen (the level's instruction), so that it
// reads over a bright sky. The plate grows and shrinks with the text in any language, wraps it
// past `maxWidth` and hides while the text is empty. It sits on the plate's object (with its
// image); the text is on a child, which it stretches over the plate inside the padding.
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Math.hpp"

namespace eng {
class Text;
}

class TextPlate : public eng::Component {
 public:
  eng::Ref<eng::Text> text;
  eng::Vec2 padding{28, 12};  // canvas units between the text and the plate's edge, each side
  float maxWidth = 900;       // canvas units of text on a line before it wraps

  void Start() override;
  void LateUpdate() override;

 private:
  void Fit();
  std::string fitted_;
  bool fittedOnce_ = false;
};
