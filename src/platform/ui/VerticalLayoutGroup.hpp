#pragma once
// Children in a column, the first at the top.
#include "platform/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace eng {

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace eng
