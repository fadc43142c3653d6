/*
 * Lays children out in equal cells. Measuring and arranging both take their column count from the
 * same helper and derive the rows from it. Measuring works in canvas units, while arranging
 * converts cells and gaps to screen pixels first, so the width is divided by the scale before
 * columns are counted.
 */
#include "platform/ui/GridLayoutGroup.hpp"

#include <algorithm>
#include <cmath>

namespace eng {

int GridLayoutGroup::Columns(size_t count, float innerWidth) const {
  int n = std::max<int>(int(count), 1);
  int k = std::max(constraintCount, 1);
  switch (constraint) {
    case GridConstraint::FixedColumnCount: return k;
    // Rounds up so that the rows suffice: 7 children in 3 rows give (7 + 2) / 3 = 3 columns.
    case GridConstraint::FixedRowCount: return (n + k - 1) / k;
    case GridConstraint::Flexible: break;
  }
  float step = cellSize.x + spacing.x;
  // The last column needs no gap after it, hence the added spacing: width 320, cells of 100 and
  // gaps of 10 give 330 / 110 = 3 columns. The small addition keeps an exact fit from rounding
  // down to one fewer.
  int fit = step > 0 ? int(std::floor((innerWidth + spacing.x) / step + 1e-4f)) : n;
  return std::clamp(fit, 1, n);
}

Vec2 GridLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children, Vec2 currentSize) const {
  float innerWidth = currentSize.x - float(padding.left + padding.right);
  int cols = Columns(children.size(), innerWidth);
  // Without children the height is just the padding, though the width still covers the columns.
  int rows = children.empty() ? 0 : (int(children.size()) + cols - 1) / cols;
  auto extent = [](int n, float cell, float gap) { return n > 0 ? float(n) * cell + float(n - 1) * gap : 0.0f; };
  return {extent(cols, cellSize.x, spacing.x) + float(padding.left + padding.right),
          extent(rows, cellSize.y, spacing.y) + float(padding.top + padding.bottom)};
}

void GridLayoutGroup::Arrange(const Rect& rect, Vec2 scale, std::vector<LayoutChild>& children) const {
  if (children.empty()) return;
  Rect inner = Inner(rect, scale);
  int cols = Columns(children.size(), inner.width / scale.x);
  int rows = (int(children.size()) + cols - 1) / cols;
  float cw = cellSize.x * scale.x, ch = cellSize.y * scale.y;
  float sx = spacing.x * scale.x, sy = spacing.y * scale.y;
  // Counts only occupied columns, so a single short row is aligned by its real width.
  float blockW = float(std::min<int>(cols, int(children.size()))) * (cw + sx) - sx;
  float blockH = float(rows) * (ch + sy) - sy;
  Vec2 align = AnchorFraction(childAlignment);
  float left = inner.x + (inner.width - blockW) * align.x;
  // Screen y grows upwards: a vertical fraction of 1 puts the block's top at the inner top edge.
  float top = inner.yMax() - (inner.height - blockH) * (1.0f - align.y);
  for (size_t i = 0; i < children.size(); ++i) {
    int col = int(i) % cols, row = int(i) / cols;
    children[i].placed = {left + float(col) * (cw + sx), top - float(row) * (ch + sy) - ch, cw, ch};
  }
}

ENG_COMPONENT(GridLayoutGroup) {
  t.base<LayoutGroup>();
  t.field("cellSize", &GridLayoutGroup::cellSize);
  t.field("spacing", &GridLayoutGroup::spacing);
  t.field("constraint", &GridLayoutGroup::constraint);
  t.field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace eng
