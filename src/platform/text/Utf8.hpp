#pragma once

#include <string>
#include <string_view>

namespace eng {

// The code point that stands in for anything that cannot be decoded or encoded.
inline constexpr char32_t kReplacementChar = U'\uFFFD';

// Decodes UTF-8 into code points. Each maximal ill-formed subsequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate or a
// value above U+10FFFF) becomes one U+FFFD, so callers never see bad data and
// the decoder never reads past the input.
std::u32string DecodeUtf8(std::string_view utf8);

// Encodes code points as UTF-8. Values that are not Unicode scalar values
// (surrogates, above U+10FFFF) are written as U+FFFD, so the output is always
// well-formed.
std::string EncodeUtf8(std::u32string_view text);

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view utf8);

}  // namespace eng
