/*
 * Converts between UTF-8 and code points and checks UTF-8. Decoding and validation walk the input
 * with the same single-sequence decoder, each step moving on by the bytes it consumed, so they
 * agree on what is ill-formed. Encoding picks one to four bytes by the size of the code point.
 */
#include "platform/text/Utf8.hpp"

#include <cstddef>
#include <cstdint>

namespace eng {
namespace {

struct Decoded {
  char32_t cp;
  std::size_t length;  // bytes consumed; at least 1
  bool valid;
};

// Decodes one sequence at `pos`. The allowed second-byte ranges follow the
// well-formed byte sequence table of the Unicode standard, which rules out
// overlong forms, surrogates and values above U+10FFFF in one place.
Decoded DecodeOne(std::string_view s, std::size_t pos) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(pos);
  if (b0 < 0x80) return {b0, 1, true};

  // need counts the continuation bytes, and lo and hi bound the first of them. E2 82 AC starts
  // with cp = 2, which becomes 0x82 and then 0x20AC.
  std::size_t need = 0;
  std::uint8_t lo = 0x80, hi = 0xBF;
  char32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    // After E0, a second byte below A0 would spell a value under 0x800, which fits in two bytes;
    // after ED, one above 9F would spell a surrogate.
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    // After F0, a second byte below 90 would spell a value under 0x10000; after F4, one above 8F
    // would pass 0x10FFFF.
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {kReplacementChar, 1, false};
  }

  std::size_t i = 1;
  for (; i <= need; ++i) {
    if (pos + i >= s.size()) break;
    const std::uint8_t b = byte(pos + i);
    const std::uint8_t min = (i == 1) ? lo : 0x80;
    const std::uint8_t max = (i == 1) ? hi : 0xBF;
    if (b < min || b > max) break;
    cp = (cp << 6) | (b & 0x3F);
  }
  // E2 82 41 stops at i = 2, so two bytes are consumed and the 41 is decoded next as a letter of
  // its own.
  if (i <= need) return {kReplacementChar, i, false};  // the valid prefix is one error
  return {cp, need + 1, true};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Decoded d = DecodeOne(utf8, pos);
    out.push_back(d.cp);
    pos += d.length;
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view utf8) {
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Decoded d = DecodeOne(utf8, pos);
    if (!d.valid) return false;
    pos += d.length;
  }
  return true;
}

}  // namespace eng
