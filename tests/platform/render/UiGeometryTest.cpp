/*
 * Checks the triangles eng::AppendImage produces for an image or a focus ring, without drawing
 * anything. Each test fills a DrawItem, appends it to an empty vertex vector and lets Measure boil
 * the result down to area, bounds and centre, which are compared with numbers worked out by hand.
 * Tests that need an Image component build an engine fixture first, since the component lives on a
 * game object; the ring test passes no image and needs neither.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::FillMethod;
using eng::ImageType;
using eng::kPi;

// The bounds start inverted, so the first vertex replaces both ends. Without vertices they stay
// inverted, so bounds mean something only when the area is above zero.
struct Shape {
  float area = 0;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  float cx = 0, cy = 0;  // centre of the covered area
};

// Reads the vertices as a plain triangle list, three per triangle. Areas are taken as absolute
// values, so winding does not matter, but overlapping triangles count twice: a matching area also
// speaks against overlaps.
Shape Measure(const std::vector<eng::UiVertex>& v) {
  Shape s;
  // Adding 2 to i rather than subtracting from the unsigned size keeps an empty vector from
  // wrapping round.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    // Half the cross product of the two edges that leave the first vertex.
    float a = std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) - (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) / 2;
    s.area += a;
    // Sums triangle centres weighted by area; the division by the total area after the loops turns
    // this into the centre of the whole shape.
    s.cx += a * (v[i].x + v[i + 1].x + v[i + 2].x) / 3;
    s.cy += a * (v[i].y + v[i + 1].y + v[i + 2].y) / 3;
  }
  for (const auto& p : v) {
    s.minX = std::min(s.minX, p.x), s.maxX = std::max(s.maxX, p.x);
    s.minY = std::min(s.minY, p.y), s.maxY = std::max(s.maxY, p.y);
  }
  // With no area the centre stays 0, which avoids dividing by zero.
  if (s.area > 0) s.cx /= s.area, s.cy /= s.area;
  return s;
}

// The image's rect is 200 x 100 at (10, 20); its centre is (110, 70).
TEST(UiGeometry, FillsCoverTheirShareOfTheRectFromTheirOrigin) {
  test::EngineFixture fx;
  auto* image = eng::GameObject::Create("Bar")->AddComponent<eng::Image>();
  struct Case {
    const char* name;
    ImageType type;
    FillMethod method;
    float amount;
    int origin;
    bool clockwise;
    float share;     // of the rect's area
    float cx, cy;    // centre of what is covered, 0 where it does not matter
  } cases[] = {
      {"simple", ImageType::Simple, FillMethod::Horizontal, 0.3f, 0, true, 1, 110, 70},
      {"left quarter", ImageType::Filled, FillMethod::Horizontal, 0.25f, 0, true, 0.25f, 35, 70},
      {"right quarter", ImageType::Filled, FillMethod::Horizontal, 0.25f, 1, true, 0.25f, 185, 70},
      {"top half", ImageType::Filled, FillMethod::Vertical, 0.5f, 1, true, 0.5f, 110, 95},
      {"empty", ImageType::Filled, FillMethod::Vertical, 0, 0, true, 0, 0, 0},
      {"radial full", ImageType::Filled, FillMethod::Radial360, 1, 0, true, 1, 110, 70},
      {"radial half from the bottom, clockwise", ImageType::Filled, FillMethod::Radial360, 0.5f, 0, true, 0.5f, 60, 70},
      {"radial half from the bottom, anticlockwise", ImageType::Filled, FillMethod::Radial360, 0.5f, 0, false, 0.5f, 160, 70},
      {"radial three quarters from the top", ImageType::Filled, FillMethod::Radial360, 0.75f, 2, true, 0.75f, 0, 0},
      {"radial 90 half", ImageType::Filled, FillMethod::Radial90, 0.5f, 0, true, 0.5f, 0, 0},
      {"radial 180 half from the bottom", ImageType::Filled, FillMethod::Radial180, 0.5f, 0, true, 0.5f, 60, 0},
  };
  for (const Case& c : cases) {
    // One image serves all cases, so each pass sets every fill field and nothing carries over from
    // the case before.
    image->imageType = c.type;
    image->fillMethod = c.method;
    image->fillAmount = c.amount;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    eng::DrawItem item;
    item.image = image;
    item.rect = {10, 20, 200, 100};
    item.color = {1, 1, 1, 1};
    std::vector<eng::UiVertex> v;
    eng::AppendImage(item, v);
    Shape s = Measure(v);
    // The full rect is 200 * 100 = 20000, so the tolerance of 20 is a thousandth of it. The left
    // quarter should cover 5000, with its centre at x = 10 + 50 / 2 = 35.
    EXPECT_NEAR(s.area, c.share * 20000, 20) << c.name;
    // An empty fill may leave the bounds inverted, so they are checked only when something is
    // covered.
    if (s.area > 0) {
      EXPECT_GE(s.minX, 10 - 1e-3f) << c.name;
      EXPECT_LE(s.maxX, 210 + 1e-3f) << c.name;
      EXPECT_GE(s.minY, 20 - 1e-3f) << c.name;
      EXPECT_LE(s.maxY, 120 + 1e-3f) << c.name;
    }
    if (c.cx) {
      EXPECT_NEAR(s.cx, c.cx, 2) << c.name;
    }
    if (c.cy) {
      EXPECT_NEAR(s.cy, c.cy, 2) << c.name;
    }
  }
}

TEST(UiGeometry, KeepingTheAspectCentresTheLargestFittingRect) {
  test::EngineFixture fx;
  auto* image = eng::GameObject::Create("Coin")->AddComponent<eng::Image>();
  image->sprite = "pictures/icons/coin.png";
  image->preserveAspect = true;
  eng::Vec2 size = image->pictureSize();
  // The aspect check below divides by the picture's size, so stop here if the picture gave none.
  ASSERT_GT(size.x, 0);
  eng::DrawItem item;
  item.image = image;
  item.picture = image->sprite;
  item.rect = {10, 20, 400, 100};
  item.color = {1, 1, 1, 1};
  std::vector<eng::UiVertex> v;
  eng::AppendImage(item, v);
  Shape s = Measure(v);
  // The picture is narrower than the 4:1 rect, so the height is the limit and stays at 100 while
  // the width shrinks about the centre x = 10 + 400 / 2 = 210.
  EXPECT_NEAR(s.maxY - s.minY, 100, 0.01f);
  EXPECT_NEAR((s.maxX - s.minX) / (s.maxY - s.minY), size.x / size.y, 0.01f);
  EXPECT_NEAR(s.cx, 210, 0.01f);
  for (const auto& p : v) EXPECT_EQ(p.mode, 1.0f) << "drawn with the picture";
}

TEST(UiGeometry, SlicedPicturesDrawNinePiecesWithTheCanvasScale) {
  test::EngineFixture fx;
  auto* image = eng::GameObject::Create("Panel")->AddComponent<eng::Image>();
  image->sprite = "pictures/icons/coin.png";
  image->imageType = ImageType::Sliced;
  image->border = {32, 32, 32, 32};
  image->sliceScale = 0.5f;
  eng::DrawItem item;
  item.image = image;
  item.picture = image->sprite;
  item.rect = {0, 0, 400, 100};
  item.color = {1, 1, 1, 1};
  item.pixelScale = 2;
  std::vector<eng::UiVertex> v;
  eng::AppendImage(item, v);
  // Nine pieces of two triangles each, with three vertices per triangle, make 54.
  ASSERT_EQ(v.size(), 9u * 6);
  Shape s = Measure(v);
  // The pieces must tile the rect: a gap would lower the summed area and an overlap would raise
  // it.
  EXPECT_NEAR(s.area, 400 * 100, 0.5f);
  // The lower left corner: 32 picture pixels at 0.5 units each, 2 screen pixels per unit.
  bool corner = false;
  // 32 * 0.5 = 16 units, times 2 gives x = y = 32 on screen. Exact comparison works because these
  // values are exact in binary floating point.
  for (const auto& p : v) corner |= p.x == 32 && p.y == 32 && p.u == 0.25f && p.v == 0.25f;
  EXPECT_TRUE(corner) << "the corner piece ends 32 pixels in, a quarter into the picture";
}

// The focus ring round a 200 x 100 rect, 6 pixels wide: square, or rounded like a sliced face.
TEST(UiGeometry, FocusRingsFollowTheirCornerRadius) {
  // The expected area is the outer shape less the inner one, which is 6 smaller on every side: 188
  // x 88. Rounding four corners of radius r removes (4 - pi) * r * r. A radius of 500 is cut to
  // half the height, 50, which leaves 44 inside.
  struct Case {
    const char* name;
    float radius;
    float area;
  } cases[] = {
      {"square", 0, 200 * 100 - 188 * 88},
      // Outer corners of radius 20, inner ones of 14 round the same centres.
      {"rounded", 20, (200 * 100 - (4 - kPi) * 400) - (188 * 88 - (4 - kPi) * 196)},
      {"radius larger than the rect", 500, (200 * 100 - (4 - kPi) * 2500) - (188 * 88 - (4 - kPi) * 44 * 44)},
  };
  for (const Case& c : cases) {
    eng::DrawItem item;
    item.rect = {10, 20, 200, 100};
    item.color = {1, 0.84f, 0.1f, 1};
    item.ring = 6;
    item.ringRadius = c.radius;
    std::vector<eng::UiVertex> v;
    eng::AppendImage(item, v);
    Shape s = Measure(v);
    // The margin of one percent leaves room for arcs built from straight-edged triangles.
    EXPECT_NEAR(s.area, c.area, c.area * 0.01f) << c.name;
    // The ring grows inwards, so its outer edge stays on the rect's own edge.
    EXPECT_NEAR(s.minX, 10, 1e-3f) << c.name;
    EXPECT_NEAR(s.maxY, 120, 1e-3f) << c.name;
    EXPECT_NEAR(s.cx, 110, 0.01f) << c.name;
    EXPECT_NEAR(s.cy, 70, 0.01f) << c.name;
  }
}

}  // namespace
