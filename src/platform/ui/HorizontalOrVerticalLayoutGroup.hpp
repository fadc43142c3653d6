#pragma once
// A row or a column of children `spacing` apart. With `childControl...` the group sets the
// children's size on that axis (their preferred size, or the group's whole inner size across the
// row when `childForceExpand...` is on); without it they keep their own. `childForceExpand...`
// along the row shares out the free space among the children.
#include "platform/ui/LayoutGroup.hpp"

namespace eng {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  Vec2 PreferredSize(const std::vector<LayoutChild>& children, Vec2 currentSize) const override;
  void Arrange(const Rect& rect, Vec2 scale, std::vector<LayoutChild>& children) const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
};

}  // namespace eng
