/*
 * Checks the path from a UTF-8 string to placed glyphs: decoding, wrapping into lines, shaping and
 * reordering for drawing, choosing a font for each character, and alignment in a box. The layout
 * tests share the process-wide font library, which the fixture resets before and after each test.
 * The last two tests build their own libraries from broken font lists, so they leave the shared
 * one alone. Expected positions are compared with a tolerance, since they depend on font metrics.
 */
#include "platform/render/TextLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/text/Utf8.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::FontLibrary;
using eng::LayoutText;
using eng::TextBox;

// Text needs the fonts that scripts/install-deps installs; the fixture says so when they are missing.
struct TextLayoutTest : ::testing::Test {
  // Constructed before SetUp runs, so the engine is already up when the font library is first
  // fetched.
  test::EngineFixture fx;
  void SetUp() override {
    FontLibrary::Reset();
    // The assertions below name fonts by index and measure real glyphs, so a missing font would
    // give misleading failures later on.
    ASSERT_EQ(FontLibrary::Get(false).installedCount(), 5)
        << "the fonts of render/fonts.json are not all installed (run scripts/install-deps)";
  }
  void TearDown() override { FontLibrary::Reset(); }
  static TextBox Box(float w, float alignX = 0, bool wrap = true) { return {0, 0, w, 400, alignX, 1, wrap}; }
  // Joins with the separator between lines and none in front of the first. With an empty separator
  // the result shows whether wrapping dropped or moved a character.
  static std::u32string Joined(const eng::TextBlock& b, const std::u32string& sep) {
    std::u32string all;
    for (size_t i = 0; i < b.lines.size(); ++i) all += (i ? sep : U"") + b.lines[i];
    return all;
  }
};

TEST_F(TextLayoutTest, WrapsBetweenWordsWithinTheBox) {
  // The box is as wide as the longer of the two expected lines plus 2 pixels of slack, so both
  // pairs fit but a third word does not.
  float width = std::max(eng::MeasureText("alpha beta", 28, false).width, eng::MeasureText("gamma delta", 28, false).width) + 2;
  eng::TextBlock b = LayoutText("alpha beta gamma delta", 28, false, Box(width));
  ASSERT_EQ(b.lines.size(), 2u);
  EXPECT_EQ(b.lines[0], U"alpha beta");
  EXPECT_EQ(b.lines[1], U"gamma delta");
  EXPECT_LE(b.width, width);
  EXPECT_EQ(LayoutText("alpha beta gamma delta", 28, false, Box(width, 0, false)).lines.size(), 1u)
      << "no wrapping when it is off";
  // Three line breaks give four lines, the empty one included. The zero-width box does not split
  // the words any further.
  EXPECT_EQ(LayoutText("one\ntwo\n\nfour", 28, false, Box(0)).lines.size(), 4u) << "line breaks always count";
}

TEST_F(TextLayoutTest, BreaksJapaneseBetweenCharactersAndLongWordsInside) {
  const std::string japanese = "日本語のテキストを折り返します";
  float full = eng::MeasureText(japanese, 24, false).width;
  // A box a third of the full width needs at least three lines, and there are no spaces to break
  // at.
  eng::TextBlock b = LayoutText(japanese, 24, false, Box(full / 3));
  EXPECT_GE(b.lines.size(), 3u);
  EXPECT_LE(b.width, full / 3 + 0.5f);
  EXPECT_EQ(Joined(b, U""), eng::DecodeUtf8(japanese)) << "nothing lost or reordered";

  eng::TextBlock word = LayoutText("Supercalifragilistic", 24, false, Box(60));
  EXPECT_GT(word.lines.size(), 1u);
  EXPECT_EQ(Joined(word, U""), U"Supercalifragilistic");
}

TEST_F(TextLayoutTest, AlignsLinesInTheBox) {
  // The right edge is at 100 + 400 = 500 and the vertical middle at 50 + 100 / 2 = 100.
  TextBox box{100, 50, 400, 100, 1, 0.5f, false};
  eng::TextBlock b = LayoutText("Right", 30, false, box);
  ASSERT_FALSE(b.glyphs.empty());
  FontLibrary& fonts = FontLibrary::Get(false);
  const eng::PlacedGlyph& last = b.glyphs.back();
  EXPECT_NEAR(last.x + fonts.Advance(last.glyph, b.pixelSize), 500, 1.0f) << "ends at the right edge";
  auto m = fonts.Metrics(b.pixelSize);
  // The middle of the text lies halfway between baseline + ascender and baseline - descender, with
  // y growing upwards and the descender counted as a positive depth.
  float middle = last.baseline + (m.ascender - m.descender) / 2;
  EXPECT_NEAR(middle, 100, 1.5f) << "centred vertically";
}

// A paragraph takes its reading direction from its first letter: left-aligned Arabic (shaped or
// not, after digits or punctuation) sets against the right edge; Latin, digits alone and other
// alignments stay where they are; each paragraph of a text decides for itself.
TEST_F(TextLayoutTest, LeftAlignedRightToLeftParagraphsStartAtTheRightEdge) {
  FontLibrary& fonts = FontLibrary::Get(false);
  struct Case {
    const char* text;
    float alignX;
    bool atRight;  // the first line ends at the box's right edge (else starts at its left)
  } cases[] = {
      {"مرحبا", 0, true},
      {"\uFE8E\uFEA3\uFEAE\uFEE3", 0, true},  // shaped already, in visual order
      {"12: مرحبا", 0, true},
      {"Falcon مرحبا", 0, false},
      {"3000", 0, false},
      {"مرحبا", 0.5f, false},
      {"مرحبا\nFalcon", 0, true},
  };
  for (const Case& c : cases) {
    eng::TextBlock b = LayoutText(c.text, 28, false, {100, 0, 400, 200, c.alignX, 1, false});
    ASSERT_FALSE(b.glyphs.empty()) << c.text;
    const eng::PlacedGlyph& first = b.glyphs.front();
    // Glyphs are stored in drawing order from the left, so the first glyph's x plus the advances
    // of the first line gives that line's right end. Later lines must not count, since they may be
    // aligned differently.
    float lineWidth = 0;
    for (char32_t ch : b.lines[0]) lineWidth += fonts.Advance(fonts.Resolve(ch), b.pixelSize);
    float start = first.x, end = first.x + lineWidth;
    if (c.atRight) {
      EXPECT_NEAR(end, 500, 1.0f) << c.text;
    } else {
      EXPECT_LT(end, 499) << c.text;
    }
    // Centred text starts at neither edge, so its start is left unchecked.
    if (c.alignX == 0 && !c.atRight) {
      EXPECT_NEAR(start, 100, 1.0f) << c.text;
    }
  }
  eng::TextBlock two = LayoutText("مرحبا\nFalcon", 28, false, {100, 0, 400, 200, 0, 1, false});
  // Five Arabic letters and six Latin ones; the line break makes no glyph, so index 5 is the F.
  ASSERT_EQ(two.glyphs.size(), 11u);
  EXPECT_NEAR(two.glyphs[5].x, 100, 1.0f) << "the Latin paragraph under it starts at the left";
}

TEST_F(TextLayoutTest, ShapesArabicAndReordersDevanagariForDrawing) {
  // "مرحبا" drawn from the left: the final alef first, then the joined letters.
  eng::TextBlock arabic = LayoutText("مرحبا", 28, false, Box(0));
  ASSERT_EQ(arabic.lines.size(), 1u);
  const std::u32string& line = arabic.lines[0];
  ASSERT_EQ(line.size(), 5u);
  // This range is the Unicode block of Arabic presentation forms, so a letter left unshaped falls
  // outside it.
  for (char32_t c : line) EXPECT_TRUE(c >= 0xFE70 && c <= 0xFEFF) << std::hex << unsigned(c);
  EXPECT_EQ(line.front(), U'\uFE8E') << "alef, final form";
  EXPECT_EQ(eng::VisualLine(U"\u0915\u093F"), U"\u093F\u0915") << "the short i before its consonant";
  // The vowel sign is stored last but drawn first, so it has to move past all three code points of
  // the joined consonants, not just the nearest one.
  EXPECT_EQ(eng::VisualLine(U"\u0938\u094D\u0925\u093F"), U"\u093F\u0938\u094D\u0925") << "before the whole cluster";
}

TEST_F(TextLayoutTest, EachScriptIsDrawnByAFontThatHasIt) {
  FontLibrary& fonts = FontLibrary::Get(false);
  struct Case {
    char32_t c;
    // The index is the font's position in the library's list, so reordering render/fonts.json
    // changes these numbers.
    int font;
  } cases[] = {{U'A', 0}, {U'\uFE8E', 1}, {U'\u0915', 2}, {U'\u65E5', 3}, {U'\u304B', 3}};
  for (const Case& c : cases) {
    eng::FontGlyph g = fonts.Resolve(c.c);
    EXPECT_EQ(g.font, c.font) << std::hex << unsigned(c.c);
    // Glyph 0 is a font's own missing-character glyph, so a non-zero number shows the font really
    // has the character.
    EXPECT_NE(g.glyph, 0u);
    EXPECT_GT(fonts.Render(g, 24).width, 0);
  }
}

TEST_F(TextLayoutTest, BadTextStillLaysOut) {
  // Empty text, bytes that are not valid UTF-8, and one very long word. The requested size of
  // 100000 has to come down to 512 or less, and even empty text yields a line.
  for (std::string text : {std::string(""), std::string("\xff\xfe broken"), std::string(5000, 'x')}) {
    eng::TextBlock b = LayoutText(text, 100000, false, Box(300));
    EXPECT_LE(b.pixelSize, 512);
    EXPECT_FALSE(b.lines.empty());
  }
}

TEST(FontLibrary, AMissingFontWarnsOnceAndItsCharactersDrawAsReplacements) {
  eng::LogCapture log;
  FontLibrary fonts(nlohmann::json::parse(R"([
    {"file": "/nonexistent/NotoSansCJK-Regular.ttc", "package": "fonts-noto-cjk", "covers": "Japanese"},
    {"file": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "package": "fonts-dejavu-core", "covers": "Latin"}
  ])"));
  EXPECT_EQ(log.Count("Font /nonexistent/NotoSansCJK-Regular.ttc is not installed (install fonts-noto-cjk); Japanese "
                      "text draws replacement glyphs"),
            1);
  eng::FontGlyph a = fonts.Resolve(U'\u65E5'), b = fonts.Resolve(U'\u672C');
  eng::FontGlyph replacement = fonts.Resolve(U'\uFFFD');
  // The uninstalled font keeps its place at index 0, so the installed one is still number 1.
  EXPECT_EQ(a.font, 1);
  EXPECT_EQ(a.glyph, replacement.glyph) << "a visible replacement glyph";
  EXPECT_EQ(b.glyph, replacement.glyph);
  EXPECT_GT(fonts.Render(a, 24).width, 0);
  EXPECT_EQ(log.Count("No installed font has U+65E5; such characters draw as replacement glyphs"), 1)
      << "one warning, not one per character";
  // One message for the missing file and one for the missing characters; resolving the second
  // character, the replacement and the drawing add none.
  EXPECT_EQ(log.entries().size(), 2u);
  EXPECT_EQ(fonts.Resolve(U'A').font, 1);
}

TEST(FontLibrary, WithNoFontAtAllNothingIsDrawnAndNothingBreaks) {
  eng::LogCapture log;
  // Three kinds of bad entry: a file that does not exist, an object without a file, and a value
  // that is not an object. The constructor must accept the list without throwing.
  FontLibrary fonts(nlohmann::json::parse(R"([{"file": "/nonexistent/a.ttf"}, {"nofile": 1}, 7])"));
  EXPECT_EQ(fonts.Resolve(U'A').font, -1);
  // The glyph with font -1 can still be passed on: it advances by 0 and draws nothing. The line
  // height stays above zero, so layout can still space its lines.
  EXPECT_EQ(fonts.Advance(fonts.Resolve(U'A'), 20), 0);
  EXPECT_EQ(fonts.Render(fonts.Resolve(U'A'), 20).width, 0);
  EXPECT_GT(fonts.Metrics(20).height, 0);
}

}  // namespace
