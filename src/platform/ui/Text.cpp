/*
 * Registers the text element's own fields by name, with Graphic as their base.
 */
#include "platform/ui/Text.hpp"

namespace eng {

ENG_COMPONENT(Text) {
  t.base<Graphic>();
  t.field("text", &Text::text);
  t.field("fontSize", &Text::fontSize);
  t.field("alignment", &Text::alignment);
  t.field("wrap", &Text::wrap);
  t.field("bold", &Text::bold);
}

}  // namespace eng
