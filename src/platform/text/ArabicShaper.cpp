#include "platform/text/ArabicShaper.hpp"

#include <fribidi.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "platform/text/Utf8.hpp"

namespace eng {
namespace {

// Letters of the Arabic blocks in their logical (unshaped) form.
bool IsArabicLetter(char32_t c) {
  return (c >= 0x0620 && c <= 0x064A) || c == 0x066E || c == 0x066F ||
         (c >= 0x0671 && c <= 0x06D3) || c == 0x06D5 || c == 0x06EE || c == 0x06EF ||
         (c >= 0x06FA && c <= 0x06FC) || c == 0x06FF || (c >= 0x0750 && c <= 0x077F) ||
         (c >= 0x08A0 && c <= 0x08C9);
}

// Presentation forms are what shaping produces. Their presence means the text
// is already in visual order; shaping it again would reverse it back.
bool IsPresentationForm(char32_t c) {
  return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC);
}

// The harakat and the Quranic annotation marks. U+06DD, U+06DE, U+06E5, U+06E6
// and U+06E9 lie in the same range but are signs and letters, not marks.
bool IsDiacritic(char32_t c) {
  if ((c >= 0x064B && c <= 0x065F) || c == 0x0670) return true;
  if (c < 0x06D6 || c > 0x06ED) return false;
  return c != 0x06DD && c != 0x06DE && c != 0x06E5 && c != 0x06E6 && c != 0x06E9;
}

bool IsLam(char32_t c) { return c == 0x0644; }
bool IsAlef(char32_t c) { return c == 0x0622 || c == 0x0623 || c == 0x0625 || c == 0x0627; }

// FriBidi forms the lam-alef ligature only from adjacent letters. A mark on
// the lam (as in "لَا") would block it, so such marks move behind the alef,
// where they sit on the ligature as a font would place them.
void MoveMarksOutOfLamAlef(std::u32string& s) {
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (!IsLam(s[i])) continue;
    std::size_t j = i + 1;
    while (j < s.size() && IsDiacritic(s[j])) ++j;
    if (j == i + 1 || j >= s.size() || !IsAlef(s[j])) continue;
    std::rotate(s.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                s.begin() + static_cast<std::ptrdiff_t>(j),
                s.begin() + static_cast<std::ptrdiff_t>(j) + 1);
  }
}

// Shapes and reorders one line (no line breaks inside). Returns false when
// FriBidi fails, in which case the caller keeps the logical text.
bool ShapeLine(std::u32string& line) {
  if (line.size() > static_cast<std::size_t>(std::numeric_limits<FriBidiStrIndex>::max())) {
    return false;
  }
  const auto len = static_cast<FriBidiStrIndex>(line.size());
  if (len == 0) return true;
  std::vector<FriBidiChar> str(line.begin(), line.end());
  std::vector<FriBidiCharType> types(str.size());
  std::vector<FriBidiBracketType> brackets(str.size());
  std::vector<FriBidiLevel> levels(str.size());
  std::vector<FriBidiArabicProp> props(str.size());

  fribidi_get_bidi_types(str.data(), len, types.data());
  fribidi_get_bracket_types(str.data(), len, types.data(), brackets.data());
  // The interface language is Arabic whenever this runs, so a line that holds
  // Arabic reads right to left even when it starts with a Latin word.
  FriBidiParType baseDir = FRIBIDI_PAR_RTL;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &baseDir,
                                          levels.data()) == 0) {
    return false;
  }

  fribidi_get_joining_types(str.data(), len, props.data());
  fribidi_join_arabic(types.data(), len, levels.data(), props.data());
  // Mirroring turns "(" into ")" inside right-to-left runs, which the
  // reversal below needs to show brackets the right way round.
  fribidi_shape(FRIBIDI_FLAG_SHAPE_MIRRORING | FRIBIDI_FLAGS_ARABIC, levels.data(), len,
                props.data(), str.data());

  // A ligature leaves a filler in place of the lam; drop it from all the
  // parallel arrays before reordering so nothing invisible reaches the screen.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < str.size(); ++i) {
    if ((props[i] & FRIBIDI_MASK_LIGATURED) && str[i] == FRIBIDI_CHAR_FILL) continue;
    str[kept] = str[i];
    types[kept] = types[i];
    levels[kept] = levels[i];
    ++kept;
  }
  const auto keptLen = static_cast<FriBidiStrIndex>(kept);

  // REORDER_NSM keeps each kept mark after its letter in the visual string,
  // the order in which a left-to-right renderer overlays combining marks.
  if (fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), keptLen, 0, baseDir,
                           levels.data(), str.data(), nullptr) == 0) {
    return false;
  }
  line.assign(str.begin(), str.begin() + keptLen);
  return true;
}

bool IsLineBreak(char32_t c) { return c == U'\n' || c == U'\r'; }

}  // namespace

std::string ShapeArabic(std::string_view utf8, bool keepDiacritics, bool hinduNumerals) {
  std::u32string text = DecodeUtf8(utf8);

  const bool hasArabic = std::any_of(text.begin(), text.end(), IsArabicLetter);
  const bool alreadyShaped = std::any_of(text.begin(), text.end(), IsPresentationForm);
  if (!hasArabic || alreadyShaped) {
    if (IsValidUtf8(utf8)) return std::string(utf8);
    return EncodeUtf8(text);
  }

  if (!keepDiacritics) std::erase_if(text, IsDiacritic);
  if (hinduNumerals) {
    // Done before the bidi pass so the digits get the Arabic-number type.
    for (char32_t& c : text) {
      if (c >= U'0' && c <= U'9') c = 0x0660 + (c - U'0');
    }
  }
  MoveMarksOutOfLamAlef(text);

  // Each line is its own paragraph: lines keep their top-to-bottom order and
  // only their contents are reordered. A line without Arabic letters (a car
  // name, a number) is left in its own order.
  std::u32string out;
  out.reserve(text.size());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = start;
    while (end < text.size() && !IsLineBreak(text[end])) ++end;
    std::u32string line = text.substr(start, end - start);
    if (std::any_of(line.begin(), line.end(), IsArabicLetter)) {
      std::u32string shaped = line;
      if (ShapeLine(shaped)) line = std::move(shaped);
    }
    out += line;
    if (end >= text.size()) break;
    out.push_back(text[end]);
    start = end + 1;
  }
  return EncodeUtf8(out);
}

}  // namespace eng
