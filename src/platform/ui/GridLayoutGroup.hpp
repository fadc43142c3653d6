#pragma once
// Children in cells of one size, row by row from the top-left; the block of cells is placed in
// the group by `childAlignment`. Columns: as many as fit (Flexible), or fixed.
#include "platform/ui/LayoutGroup.hpp"

namespace eng {

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

class GridLayoutGroup final : public LayoutGroup {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  Vec2 PreferredSize(const std::vector<LayoutChild>& children, Vec2 currentSize) const override;
  void Arrange(const Rect& rect, Vec2 scale, std::vector<LayoutChild>& children) const override;

 private:
  // Columns for `count` children in an inner width of `innerWidth` canvas units.
  int Columns(size_t count, float innerWidth) const;
};

}  // namespace eng

ENG_ENUM(eng::GridConstraint, Flexible, FixedColumnCount, FixedRowCount);
