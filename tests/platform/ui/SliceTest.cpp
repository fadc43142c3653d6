#include <gtest/gtest.h>

#include "platform/ui/Image.hpp"

namespace {

using eng::Rect;
using eng::RectOffset;
using eng::SlicePiece;
using eng::SliceRect;

// Every piece lies inside the rect, none is turned inside out, and together they cover it once.
void ExpectTiles(const std::array<SlicePiece, 9>& p, const Rect& r, const char* name) {
  float area = 0;
  for (const SlicePiece& q : p) {
    EXPECT_GE(q.rect.width, 0) << name;
    EXPECT_GE(q.rect.height, 0) << name;
    EXPECT_GE(q.rect.x, r.x - 1e-3f) << name;
    EXPECT_LE(q.rect.xMax(), r.xMax() + 1e-3f) << name;
    EXPECT_LE(q.u0, q.u1) << name;
    EXPECT_LE(q.v0, q.v1) << name;
    EXPECT_GE(q.u0, 0) << name;
    EXPECT_LE(q.v1, 1) << name;
    area += q.rect.width * q.rect.height;
  }
  EXPECT_NEAR(area, r.width * r.height, 0.5f) << name;
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col + 1 < 3; ++col) {
      const SlicePiece &a = p[size_t(row * 3 + col)], &b = p[size_t(row * 3 + col + 1)];
      EXPECT_FLOAT_EQ(a.rect.xMax(), b.rect.x) << name << ": pieces meet across";
      EXPECT_FLOAT_EQ(a.u1, b.u0) << name << ": the picture continues across";
    }
}

// A 128 x 64 picture with borders left 40, right 20, bottom 10, top 30.
TEST(Slice, CornersKeepTheirSizeAsTheRectStretches) {
  const RectOffset border{40, 20, 30, 10};
  struct Case {
    const char* name;
    Rect rect;
    float scale;
  } cases[] = {
      {"picture size", {0, 0, 128, 64}, 1},
      {"wide", {5, 7, 900, 64}, 1},
      {"tall", {0, 0, 128, 500}, 1},
      {"half scale on a wide rect", {10, 10, 600, 200}, 0.5f},
      {"double scale", {0, 0, 400, 300}, 2},
  };
  for (const Case& c : cases) {
    auto p = SliceRect(c.rect, {128, 64}, border, c.scale);
    ExpectTiles(p, c.rect, c.name);
    const SlicePiece &lowLeft = p[0], &topRight = p[8], &middle = p[4];
    EXPECT_FLOAT_EQ(lowLeft.rect.x, c.rect.x) << c.name;
    EXPECT_FLOAT_EQ(lowLeft.rect.y, c.rect.y) << c.name;
    EXPECT_FLOAT_EQ(lowLeft.rect.width, 40 * c.scale) << c.name;
    EXPECT_FLOAT_EQ(lowLeft.rect.height, 10 * c.scale) << c.name;
    EXPECT_FLOAT_EQ(topRight.rect.width, 20 * c.scale) << c.name;
    EXPECT_FLOAT_EQ(topRight.rect.height, 30 * c.scale) << c.name;
    EXPECT_FLOAT_EQ(topRight.rect.xMax(), c.rect.xMax()) << c.name;
    EXPECT_FLOAT_EQ(topRight.rect.yMax(), c.rect.yMax()) << c.name;
    // The corners show exactly the picture's corners; the middle takes the rest.
    EXPECT_FLOAT_EQ(lowLeft.u1, 40.0f / 128) << c.name;
    EXPECT_FLOAT_EQ(lowLeft.v1, 10.0f / 64) << c.name;
    EXPECT_FLOAT_EQ(topRight.u0, 1 - 20.0f / 128) << c.name;
    EXPECT_FLOAT_EQ(topRight.v0, 1 - 30.0f / 64) << c.name;
    EXPECT_FLOAT_EQ(middle.rect.width, c.rect.width - 60 * c.scale) << c.name;
  }
}

TEST(Slice, SmallRectsAndOversizedBordersShrinkTheBordersAlike) {
  struct Case {
    const char* name;
    Rect rect;
    RectOffset border;
    float cornerWidth, cornerHeight;  // of the lower left piece
    float cornerU;                    // of the lower left piece's right edge
  } cases[] = {
      // 30 wide for borders of 40 + 20: both shrink by half and meet.
      {"narrower than its borders", {0, 0, 30, 64}, {40, 20, 30, 10}, 20, 10, 40.0f / 128},
      // 20 high for borders of 10 + 30.
      {"lower than its borders", {0, 0, 128, 20}, {40, 20, 30, 10}, 40, 5, 40.0f / 128},
      {"empty rect", {3, 4, 0, 0}, {40, 20, 30, 10}, 0, 0, 40.0f / 128},
      // Borders of 100 + 60 on a 128 wide picture show it once, in the same share.
      {"borders wider than the picture", {0, 0, 500, 64}, {100, 60, 30, 10}, 80, 10, 80.0f / 128},
      {"negative borders are none", {0, 0, 200, 100}, {-5, 0, 0, -5}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto p = SliceRect(c.rect, {128, 64}, c.border, 1);
    ExpectTiles(p, c.rect, c.name);
    EXPECT_FLOAT_EQ(p[0].rect.width, c.cornerWidth) << c.name;
    EXPECT_FLOAT_EQ(p[0].rect.height, c.cornerHeight) << c.name;
    EXPECT_FLOAT_EQ(p[0].u1, c.cornerU) << c.name;
  }
}

}  // namespace
