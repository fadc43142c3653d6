/*
 * Tests UTF-8 decoding, validation and encoding against each other. A table feeds byte sequences
 * to the decoder and the validity check, and well-formed ones must also encode back to the same
 * bytes; separate tests cover code points that cannot be encoded and the limits of each encoded
 * length.
 */
#include "platform/text/Utf8.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using eng::DecodeUtf8;
using eng::EncodeUtf8;
using eng::IsValidUtf8;

// The flag valid is separate from the expected text, because a replacement character in the output
// could also have been encoded properly in the input.
struct DecodeCase {
  const char* name;
  std::string bytes;
  std::u32string expected;
  bool valid;
};

// Ill-formed input follows the Unicode practice of one U+FFFD per maximal
// ill-formed subsequence.
const DecodeCase kDecodeCases[] = {
    {"Ascii", "Go!", U"Go!", true},
    {"TwoByte", "\xD8\xB3", U"\u0633", true},
    {"ThreeByte", "\xEF\xBB\xBC", U"\uFEFC", true},
    {"FourByte", "\xF0\x9F\x8F\x81", U"\U0001F3C1", true},
    {"LargestScalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF", true},
    {"StrayContinuation", "a\x80" "b", U"a\uFFFDb", false},
    {"InvalidLead", "\xFF\xFE", U"\uFFFD\uFFFD", false},
    {"OverlongTwoByte", "\xC0\xAF", U"\uFFFD\uFFFD", false},
    {"OverlongThreeByte", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD", false},
    {"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", false},
    {"AboveMax", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD", false},
    {"TruncatedAtEnd", "x\xE2\x82", U"x\uFFFD", false},
    {"TruncatedBeforeAscii", "\xF0\x9F\x8F" "A", U"\uFFFDA", false},
};

class DecodeUtf8Table : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf8Table, DecodesOrReplaces) {
  const DecodeCase& c = GetParam();
  EXPECT_EQ(DecodeUtf8(c.bytes), c.expected);
  EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
  // Only well-formed input survives the round trip, since replacement loses the original bytes.
  if (c.valid) {
    EXPECT_EQ(EncodeUtf8(c.expected), c.bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, DecodeUtf8Table, ::testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EncodeUtf8, NonScalarValuesBecomeReplacementCharacter) {
  // A surrogate and the first value past U+10FFFF, built with casts because a string literal
  // cannot hold them.
  const std::u32string bad{U'a', static_cast<char32_t>(0xD800), static_cast<char32_t>(0x110000)};
  EXPECT_EQ(EncodeUtf8(bad), "a\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(EncodeUtf8, EncodesEveryLengthBoundary) {
  // The last and first code points of each length: U+007F takes one byte and U+0080 two, U+07FF
  // two and U+0800 three, U+FFFF three and U+10000 four.
  const std::u32string edges = U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF";
  EXPECT_EQ(EncodeUtf8(edges),
            "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF");
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(edges)), edges);
}

}  // namespace
