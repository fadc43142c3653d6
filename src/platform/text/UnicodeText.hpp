#pragma once
// Letter case, white space and length of text a player types in any script (utf8proc's
// Unicode tables). Ill-formed UTF-8 is read as U+FFFD, as everywhere in the text layer.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

// Without leading and trailing white space: the Unicode space separators (U+00A0, U+3000, ...),
// line and paragraph separators, and the control characters tab to carriage return and U+0085.
std::string TrimWhiteSpace(std::string_view utf8);

// Each letter in its upper-case form where it has a single-code-point one ("josé" -> "JOSÉ",
// "ягуар" -> "ЯГУАР"); scripts without case are unchanged.
std::string ToUpper(std::string_view utf8);

// The number of code points.
std::size_t CodePointCount(std::string_view utf8);

}  // namespace eng
