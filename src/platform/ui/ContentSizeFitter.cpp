/*
 * Registers the fit mode of each axis as a named component field.
 */
#include "platform/ui/ContentSizeFitter.hpp"

namespace eng {

ENG_COMPONENT(ContentSizeFitter) {
  t.field("horizontalFit", &ContentSizeFitter::horizontalFit);
  t.field("verticalFit", &ContentSizeFitter::verticalFit);
}

}  // namespace eng
