#pragma once
// Children in a row, the first at the left.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace eng {

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace eng
