// Fonts as the text drawing opens them: a damaged font whose glyphs come out thousands of pixels
// across (found by fuzzing; each took seconds and megabytes to draw) draws them empty at once.
#include "platform/render/Fonts.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.hpp"
#include "support/TestEngine.hpp"
#include "support/TestPaths.hpp"

namespace {

TEST(Fonts, GlyphsFarLargerThanTheirSizeDrawEmpty) {
  test::EngineFixture f;
  const std::string file = (std::filesystem::path(STUNTWAY_SOURCE_ASSETS).parent_path() / "tests/data/fonts/HugeGlyph.ttf").string();
  eng::FontLibrary fonts(nlohmann::json::array({{{"file", file}, {"package", "test"}, {"covers", "all"}}}));
  eng::LogCapture log;
  for (int pixels : {12, 48}) {
    eng::GlyphBitmap b = fonts.Render(fonts.Resolve(U'A'), pixels);
    EXPECT_EQ(b.width * b.height, 0) << pixels << " px: " << b.width << " x " << b.height;
  }
  EXPECT_TRUE(log.Contains("Font " + file + ": glyph 0 is 362 x 590 pixels at size 12; it draws empty", eng::LogLevel::Warning));
  // A glyph of an ordinary font at its size is drawn.
  eng::GlyphBitmap a = eng::FontLibrary::Get(false).Render(eng::FontLibrary::Get(false).Resolve(U'A'), 48);
  EXPECT_GT(a.width * a.height, 0);
}

}  // namespace
