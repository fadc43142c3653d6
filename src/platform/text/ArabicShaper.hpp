#pragma once

#include <string>
#include <string_view>

namespace eng {

// Turns logical-order UTF-8 text into the form a renderer that simply draws
// code points from left to right can show as correct Arabic: letters joined
// into their contextual forms (Arabic Presentation Forms-B, with the lam-alef
// ligatures), each line in visual order, Latin words and numbers kept reading
// left to right.
//
// keepDiacritics: false drops the harakat and Quranic marks before shaping.
// hinduNumerals: true writes ASCII digits as Arabic-Indic digits (U+0660..).
//
// Text without unshaped Arabic letters, and text that is already shaped,
// comes back unchanged (ill-formed UTF-8 in it replaced by U+FFFD), so shaping
// twice is the same as shaping once.
std::string ShapeArabic(std::string_view utf8, bool keepDiacritics, bool hinduNumerals);

}  // namespace eng
