#include "platform/text/ArabicShaper.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/text/Utf8.hpp"
#include "support/TestPaths.hpp"

namespace {

using eng::DecodeUtf8;
using eng::ShapeArabic;

std::string Hex(const std::u32string& s) {
  std::string out;
  char buf[16];
  for (char32_t c : s) {
    std::snprintf(buf, sizeof buf, "%04X ", static_cast<unsigned>(c));
    out += buf;
  }
  return out;
}

struct ShapeCase {
  const char* name;
  const char* input;  // logical order
  bool keepDiacritics;
  bool hinduNumerals;
  std::u32string expected;  // visual order, left to right
};

// Expected forms worked out from the Unicode joining rules: a dual-joining
// letter is initial, medial or final by its neighbours; alef, dal, reh, waw
// and teh marbuta join only to the letter before them, so the letter after
// them starts afresh.
const ShapeCase kShapeCases[] = {
    // seen initial, lam medial + alef final -> lam-alef final ligature, meem isolated
    {"Salam", "سلام", false, false, U"\uFEE1\uFEFC\uFEB3"},
    {"LamAlefAlone", "لا", false, false, U"\uFEFB"},
    // lam after a non-left-joining alef: isolated lam-alef-hamza ligature
    {"LamAlefHamzaIsolated", "الأفضل", false, false, U"\uFEDE\uFEC0\uFED3\uFEF7\uFE8D"},
    // reh final ends the join; hah restarts as initial
    {"Marhaba", "مرحبا", false, false, U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"TehMarbutaFinal", "كلمة", false, false, U"\uFE94\uFEE4\uFEE0\uFEDB"},
    {"SingleLetterIsolated", "ب", false, false, U"\uFE8F"},
    {"AlefThenIsolatedBeh", "ألعاب", false, false, U"\uFE8F\uFE8E\uFECC\uFEDF\uFE83"},
    // harakat are transparent to joining; dropped or kept after their letter
    {"DiacriticsDropped", "كَتَبَ", false, false, U"\uFE90\uFE98\uFEDB"},
    {"DiacriticsKept", "كَتَبَ", true, false, U"\uFE90\u064E\uFE98\u064E\uFEDB\u064E"},
    {"QuranicMarkDropped", "بۖب", false, false, U"\uFE90\uFE91"},
    // a fatha on the lam must not block the ligature
    {"MarkedLamAlefKept", "لَا", true, false, U"\uFEFB\u064E"},
    {"MarkedLamAlefDropped", "لَا", false, false, U"\uFEFB"},
    // numbers stay left to right at the left end of a right-to-left line
    {"AsciiDigits", "المستوى 12", false, false,
     U"12 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"},
    {"HinduDigits", "المستوى 12", false, true,
     U"\u0661\u0662 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"},
    {"HinduTime", "عد بعد 09:30", false, true,
     U"\u0660\u0669:\u0663\u0660 \uFEAA\uFECC\uFE91 \uFEAA\uFECB"},
    // Latin run keeps its own order, placed left of the Arabic
    {"MixedLatin", "سيارة Cyber Truck", false, false,
     U"Cyber Truck \uFE93\uFEAD\uFE8E\uFEF4\uFEB3"},
    // brackets mirrored so they still enclose the text after reversal
    {"Brackets", "(نص)", false, false, U"(\uFEBA\uFEE7)"},
    // each line reordered on its own, lines kept top to bottom
    {"TwoLines", "سلام\nلا", false, false, U"\uFEE1\uFEFC\uFEB3\n\uFEFB"},
};

class ShapeArabicTable : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeArabicTable, ProducesVisualPresentationForms) {
  const ShapeCase& c = GetParam();
  const std::u32string got =
      DecodeUtf8(ShapeArabic(c.input, c.keepDiacritics, c.hinduNumerals));
  EXPECT_EQ(got, c.expected) << "got      " << Hex(got) << "\nexpected " << Hex(c.expected);
}

INSTANTIATE_TEST_SUITE_P(Words, ShapeArabicTable, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapeArabic, TextWithoutArabicLettersPassesThroughByteForByte) {
  const char* const inputs[] = {
      "",
      "Cyber Truck 2: BEST 01:15!",
      "(a) [b] 123",
      "Müller 最佳：{0} Вы",
      "שלום 12",  // right-to-left but not Arabic: not this shaper's business
      ("\xEF\xBB\xBF" "BOM"),  // the hex escape must end before the letters
  };
  for (const char* in : inputs) {
    for (bool keep : {false, true}) {
      for (bool hindu : {false, true}) {
        EXPECT_EQ(ShapeArabic(in, keep, hindu), in) << in;
      }
    }
  }
}

TEST(ShapeArabic, ShapingTwiceEqualsShapingOnce) {
  // Text elements may be shaped again on every activation.
  for (const ShapeCase& c : kShapeCases) {
    const std::string once = ShapeArabic(c.input, c.keepDiacritics, c.hinduNumerals);
    EXPECT_EQ(ShapeArabic(once, c.keepDiacritics, c.hinduNumerals), once) << c.name;
  }
}

TEST(ShapeArabic, InvalidUtf8BecomesReplacementCharacter) {
  // a stray byte between Arabic letters: the letters around it do not join
  EXPECT_EQ(DecodeUtf8(ShapeArabic("س\xFFل", false, false)), U"\uFEDD\uFFFD\uFEB1");
  // a truncated sequence at the end of Arabic text
  EXPECT_EQ(DecodeUtf8(ShapeArabic("لا\xD9", false, false)), U"\uFFFD\uFEFB");
  // no Arabic: still sanitised, never passed on as bad bytes
  EXPECT_EQ(ShapeArabic("ab\xC0\x80" "c\xE2\x82", false, true),
            "ab\xEF\xBF\xBD\xEF\xBF\xBD" "c\xEF\xBF\xBD");
  // only continuation bytes
  EXPECT_EQ(DecodeUtf8(ShapeArabic("\x80\x80\x80", true, true)), U"\uFFFD\uFFFD\uFFFD");
}

TEST(ShapeArabic, ShapesEveryArabicPhraseCompletely) {
  // The game shapes a phrase after filling in its tokens; afterwards no
  // unshaped letter and no ligature filler may be left for the renderer.
  std::ifstream in(std::string(STUNTWAY_SOURCE_ASSETS) + "/l10n/Arabic.json");
  ASSERT_TRUE(in) << "Arabic phrase table missing";
  const nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(table.is_object() && table.contains("phrases"));
  const std::regex token(R"(\{[0-9]+\})");
  for (const auto& [key, value] : table["phrases"].items()) {
    const std::string text = std::regex_replace(value.get<std::string>(), token, "25");
    for (bool keep : {false, true}) {
      for (char32_t c : DecodeUtf8(ShapeArabic(text, keep, true))) {
        EXPECT_FALSE(c >= 0x0621 && c <= 0x064A) << key << " keeps U+" << Hex({c});
        EXPECT_NE(c, U'\uFEFF') << key;
        EXPECT_FALSE(c >= U'0' && c <= U'9') << key << " keeps an ASCII digit";
      }
    }
  }
}

}  // namespace
