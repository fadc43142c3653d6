/*
 * Registers the colour and the raycast flag as component fields; the state tint is not among them.
 */
#include "platform/ui/Graphic.hpp"

namespace eng {

ENG_COMPONENT(Graphic) {
  t.field("color", &Graphic::color);
  t.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace eng
