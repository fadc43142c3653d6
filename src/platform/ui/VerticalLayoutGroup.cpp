/*
 * Registers the column layout with the shared horizontal-or-vertical group as its base.
 */
#include "platform/ui/VerticalLayoutGroup.hpp"

namespace eng {

ENG_COMPONENT(VerticalLayoutGroup) { t.base<HorizontalOrVerticalLayoutGroup>(); }

}  // namespace eng
