/*
 * Registers the layout opt-out and the two preferred sizes as named component fields.
 */
#include "platform/ui/LayoutElement.hpp"

namespace eng {

ENG_COMPONENT(LayoutElement) {
  t.field("ignoreLayout", &LayoutElement::ignoreLayout);
  t.field("preferredWidth", &LayoutElement::preferredWidth);
  t.field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace eng
