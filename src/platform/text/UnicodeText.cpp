/*
 * Works on text as code points: each function decodes the UTF-8, and the two that return text
 * encode the result again.
 */
#include "platform/text/UnicodeText.hpp"

#include <utf8proc.h>

#include "platform/text/Utf8.hpp"

namespace eng {
namespace {

bool IsWhiteSpace(char32_t c) {
  // These are control characters by category, so the switch below would not catch them.
  if ((c >= 0x09 && c <= 0x0D) || c == 0x85) return true;
  switch (utf8proc_category(utf8proc_int32_t(c))) {
    case UTF8PROC_CATEGORY_ZS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return true;
    default: return false;
  }
}

}  // namespace

std::string TrimWhiteSpace(std::string_view utf8) {
  std::u32string cps = DecodeUtf8(utf8);
  // The kept range is half-open; text of white space alone ends with begin == end and gives an
  // empty string.
  size_t begin = 0, end = cps.size();
  while (begin < end && IsWhiteSpace(cps[begin])) ++begin;
  while (end > begin && IsWhiteSpace(cps[end - 1])) --end;
  return EncodeUtf8(std::u32string_view(cps).substr(begin, end - begin));
}

std::string ToUpper(std::string_view utf8) {
  std::u32string cps = DecodeUtf8(utf8);
  for (char32_t& c : cps) c = char32_t(utf8proc_toupper(utf8proc_int32_t(c)));
  return EncodeUtf8(cps);
}

std::size_t CodePointCount(std::string_view utf8) { return DecodeUtf8(utf8).size(); }

}  // namespace eng
