/*
 * Measures and places children along one main axis, a row or a column, with the other as the cross
 * axis. Picking x or y by index lets both directions share the same arithmetic. Measuring stays in
 * canvas units; arranging multiplies preferred sizes and spacing by the scale to get screen
 * pixels.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include <algorithm>

namespace eng {
namespace {
// Returns a reference so that sums can be written through it; index 0 is x and 1 is y.
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float Axis(const Vec2& v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

// Sums the children along the main axis and takes the largest across it. The group's current size
// has no influence.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize(const std::vector<LayoutChild>& children, Vec2) const {
  int main = vertical_ ? 1 : 0, cross = 1 - main;
  Vec2 size;
  for (const LayoutChild& c : children) {
    Axis(size, main) += Axis(c.preferred, main);
    Axis(size, cross) = std::max(Axis(size, cross), Axis(c.preferred, cross));
  }
  // The guard matters because size() - 1 is unsigned and would wrap for an empty list.
  if (!children.empty()) Axis(size, main) += spacing * float(children.size() - 1);
  size.x += float(padding.left + padding.right);
  size.y += float(padding.top + padding.bottom);
  return size;
}

void HorizontalOrVerticalLayoutGroup::Arrange(const Rect& rect, Vec2 scale, std::vector<LayoutChild>& children) const {
  if (children.empty()) return;
  int main = vertical_ ? 1 : 0, cross = 1 - main;
  bool control[2] = {childControlWidth, childControlHeight};
  bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
  Rect inner = Inner(rect, scale);
  Vec2 innerSize{inner.width, inner.height};
  Vec2 align = AnchorFraction(childAlignment);
  // Along a column the first child is at the top; `along` runs top-down there, left-right in a row.
  float alongAlign = vertical_ ? 1.0f - align.y : align.x;
  float crossAlign = vertical_ ? align.x : align.y;

  float total = spacing * Axis(scale, main) * float(children.size() - 1);
  for (const LayoutChild& c : children) total += Axis(c.preferred, main) * Axis(scale, main);
  float free = Axis(innerSize, main) - total;
  // Shares free space equally: an inner width of 300 with children of 100 and 50 and a gap of 10
  // leaves 140, so each slot grows by 70, to 170 and 120.
  float extra = expand[main] && free > 0 ? free / float(children.size()) : 0;
  // Once the slots take up the free space there is nothing left to align. Children that overflow
  // start at the leading edge and run past the far one.
  float pos = extra > 0 || free <= 0 ? 0 : free * alongAlign;

  for (LayoutChild& c : children) {
    float own = Axis(c.preferred, main) * Axis(scale, main);
    float slot = own + extra;
    float size = control[main] ? slot : own;
    // A child that keeps its own size is aligned within its wider slot.
    float at = pos + (slot - size) * alongAlign;
    float crossSize = Axis(c.preferred, cross) * Axis(scale, cross);
    if (control[cross] && expand[cross]) crossSize = Axis(innerSize, cross);
    float crossAt = (Axis(innerSize, cross) - crossSize) * crossAlign;
    // `at` is measured down from the top, while a rect starts at its bottom edge, so the size is
    // subtracted too.
    if (vertical_) c.placed = {inner.x + crossAt, inner.yMax() - at - size, crossSize, size};
    else c.placed = {inner.x + at, inner.y + crossAt, size, crossSize};
    pos += slot + spacing * Axis(scale, main);
  }
}

ENG_COMPONENT(HorizontalOrVerticalLayoutGroup) {
  t.base<LayoutGroup>();
  t.field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
  t.field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
  t.field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
  t.field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth);
  t.field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

}  // namespace eng
