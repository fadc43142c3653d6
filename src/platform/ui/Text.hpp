#pragma once
// A text element: UTF-8 in logical order (the renderer shapes and draws it), its size in canvas
// units, alignment inside the rect, and whether long lines wrap.
#include <string>

#include "platform/ui/Graphic.hpp"

namespace eng {

class Text final : public Graphic {
 public:
  std::string text;
  int fontSize = 28;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool bold = false;
};

}  // namespace eng
