#include "platform/ui/RectMask.hpp"

namespace eng {

ENG_COMPONENT(RectMask) {}

}  // namespace eng
