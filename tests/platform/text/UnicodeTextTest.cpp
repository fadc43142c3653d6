// Trimming, upper case and length of typed text in scripts beyond ASCII.
#include "platform/text/UnicodeText.hpp"

#include <gtest/gtest.h>

namespace {

// The no-break space, ideographic space, paragraph separator and next-line character take several
// bytes in UTF-8, so a byte-wise ASCII check would miss them.
TEST(UnicodeText, TrimsEveryKindOfWhiteSpaceOnlyAtTheEnds) {
  EXPECT_EQ(eng::TrimWhiteSpace("  a b  "), "a b");
  EXPECT_EQ(eng::TrimWhiteSpace("\t\n\u00A0\u3000名前\u2029\u0085"), "名前");
  EXPECT_EQ(eng::TrimWhiteSpace("\u200Bx"), "\u200Bx") << "a zero-width space is not white space";
  // Text made only of white space trims to nothing.
  EXPECT_EQ(eng::TrimWhiteSpace(" \u3000 "), "");
}

TEST(UnicodeText, UpperCaseCoversAccentsAndOtherScripts) {
  EXPECT_EQ(eng::ToUpper("josé"), "JOSÉ");
  EXPECT_EQ(eng::ToUpper("ягуар"), "ЯГУАР");
  EXPECT_EQ(eng::ToUpper("ελπίδα"), "ΕΛΠΊΔΑ");
  // Scripts without letter case, and digits, come back unchanged.
  EXPECT_EQ(eng::ToUpper("名前 اسم 12"), "名前 اسم 12");
}

TEST(UnicodeText, LengthCountsCodePointsNotBytes) {
  // For ASCII the byte and code point counts agree; the cases below tell them apart.
  EXPECT_EQ(eng::CodePointCount("abc"), 3u);
  EXPECT_EQ(eng::CodePointCount("éé"), 2u);
  EXPECT_EQ(eng::CodePointCount("日本語"), 3u);
  EXPECT_EQ(eng::CodePointCount("\xFF" "a"), 2u) << "a broken byte counts as one replacement character";
}

}  // namespace
