/*
 * Registers the row group with its base's fields, adding none.
 */
#include "platform/ui/HorizontalLayoutGroup.hpp"

namespace eng {

ENG_COMPONENT(HorizontalLayoutGroup) { t.base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace eng
