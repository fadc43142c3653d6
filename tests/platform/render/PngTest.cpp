/*
 * Writes small images to a temporary folder and reads them back, then feeds the reader and writer
 * input they must refuse. Failure is reported through an empty image or a false result plus an
 * error text, not through an exception.
 */
#include "platform/render/Png.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestEngine.hpp"
#include "support/TestPaths.hpp"

namespace {

TEST(Png, WritesAndReadsBackEveryPixel) {
  test::TempDir dir;
  eng::PixelImage img{3, 2, {}};
  // Red encodes the pixel's index: pixel (2, 1) is number 1 * 3 + 2 = 5, so its red is 5 * 40 =
  // 200.
  for (int i = 0; i < 6; ++i) img.rgba.insert(img.rgba.end(), {std::uint8_t(i * 40), 7, std::uint8_t(255 - i), 200});
  std::string error;
  ASSERT_TRUE(eng::WritePng(dir.file("sub/a.png"), img, error)) << error;
  eng::PixelImage back = eng::ReadPng(dir.file("sub/a.png"), error);
  ASSERT_EQ(back.width, 3);
  ASSERT_EQ(back.height, 2);
  EXPECT_EQ(back.rgba, img.rgba);
  EXPECT_EQ(back.pixel(2, 1)[0], 200) << "top row first";
}

TEST(Png, ReportsWhatIsWrongWithABadFile) {
  test::TempDir dir;
  std::ofstream(dir.file("junk.png")) << "not a picture at all";
  struct Case {
    std::string path;
    // The limit of 4 makes a readable icon fail on its size alone.
    int maxSide;
  } cases[] = {{dir.file("missing.png"), 8192}, {dir.file("junk.png"), 8192},
               {std::string(STUNTWAY_SOURCE_ASSETS) + "/pictures/icons/coin.png", 4}};
  for (const Case& c : cases) {
    std::string error;
    eng::PixelImage img = eng::ReadPng(c.path, error, c.maxSide);
    EXPECT_TRUE(img.empty()) << c.path;
    EXPECT_FALSE(error.empty()) << c.path;
  }
  std::string error;
  EXPECT_FALSE(eng::WritePng(dir.file("empty.png"), eng::PixelImage{}, error));
  EXPECT_FALSE(eng::WritePng(dir.file("a/../../../../../../proc/x.png"), eng::PixelImage{1, 1, {0, 0, 0, 0}}, error));
}

}  // namespace
