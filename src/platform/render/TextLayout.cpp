#include "platform/render/TextLayout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/text/ArabicShaper.hpp"
#include "platform/text/Utf8.hpp"

namespace eng {
namespace {

bool IsDevanagariConsonant(char32_t c) {
  return (c >= 0x0915 && c <= 0x0939) || (c >= 0x0958 && c <= 0x095F) || (c >= 0x0978 && c <= 0x097F);
}
constexpr char32_t kNukta = 0x093C, kVirama = 0x094D, kShortI = 0x093F;

// Characters between which a line may break without a space: CJK ideographs, kana, fullwidth forms.
bool BreaksAround(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// The writing direction a character fixes for its paragraph: 1 for the letters of left-to-right
// scripts, -1 for Arabic and Hebrew (their presentation forms too), 0 for digits, spaces,
// punctuation and symbols, which take the direction of what is around them.
int StrongDirection(char32_t c) {
  bool rtl = (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
  if (rtl) {
    bool number = (c >= 0x0660 && c <= 0x066C) || (c >= 0x06F0 && c <= 0x06F9) || c == 0x060C;
    return number ? 0 : -1;
  }
  bool ltr = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= 0x00C0 && c <= 0x024F && c != 0xD7 && c != 0xF7) ||
             (c >= 0x0370 && c <= 0x052F) || (c >= 0x0900 && c <= 0x1FFF) || (c >= 0x3040 && c <= 0x9FFF) ||
             (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || c >= 0x20000;
  return ltr ? 1 : 0;
}

// A paragraph is right-to-left when its first letter is (the rule of the Unicode bidirectional
// algorithm); one without letters is left-to-right.
bool RightToLeft(std::u32string_view para) {
  for (char32_t c : para)
    if (int d = StrongDirection(c)) return d < 0;
  return false;
}

float Width(std::u32string_view visual, FontLibrary& fonts, int px) {
  float w = 0;
  for (char32_t c : visual) w += fonts.Advance(fonts.Resolve(c == U'\t' ? U' ' : c), px);
  return w;
}

std::u32string TrimRight(std::u32string s) {
  while (!s.empty() && IsSpace(s.back())) s.pop_back();
  return s;
}

// Breakable pieces of a paragraph: a word with the spaces after it, or one CJK character.
std::vector<std::u32string> Tokens(std::u32string_view para) {
  std::vector<std::u32string> out;
  std::u32string cur;
  for (size_t i = 0; i < para.size(); ++i) {
    char32_t c = para[i];
    if (BreaksAround(c)) {
      if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
      cur.push_back(c);
      while (i + 1 < para.size() && IsSpace(para[i + 1])) cur.push_back(para[++i]);
      out.push_back(std::move(cur));
      cur.clear();
      continue;
    }
    if (!IsSpace(c) && !cur.empty() && IsSpace(cur.back())) out.push_back(std::move(cur)), cur.clear();
    cur.push_back(c);
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  return out;
}

// Greedy wrapping in logical order; each candidate line is measured in its drawn form.
std::vector<std::u32string> Wrap(std::u32string_view para, float maxWidth, FontLibrary& fonts, int px) {
  std::vector<std::u32string> lines;
  std::u32string line;
  auto fits = [&](const std::u32string& s) { return Width(VisualLine(TrimRight(s)), fonts, px) <= maxWidth + 0.01f; };
  for (std::u32string& token : Tokens(para)) {
    std::u32string candidate = line + token;
    if (fits(candidate)) {
      line = std::move(candidate);
      continue;
    }
    if (!line.empty()) {
      lines.push_back(TrimRight(line));
      line.clear();
    }
    // A word wider than the box is broken between characters.
    for (char32_t c : token) {
      std::u32string next = line + c;
      if (!line.empty() && !fits(next) && !IsSpace(c)) {
        lines.push_back(TrimRight(line));
        next = std::u32string(1, c);
      }
      line = std::move(next);
    }
  }
  lines.push_back(TrimRight(line));
  return lines;
}

struct Line {
  std::u32string visual;
  bool rightToLeft;  // of its paragraph
};

std::vector<Line> Lines(std::string_view utf8, bool wrap, float maxWidth, FontLibrary& fonts, int px) {
  std::u32string text = DecodeUtf8(utf8);
  std::erase(text, U'\r');
  std::vector<Line> lines;
  size_t start = 0;
  while (true) {
    size_t end = text.find(U'\n', start);
    std::u32string_view para(text.data() + start, (end == std::u32string::npos ? text.size() : end) - start);
    bool rtl = RightToLeft(para);
    if (wrap && maxWidth > 0) {
      for (auto& l : Wrap(para, maxWidth, fonts, px)) lines.push_back({VisualLine(l), rtl});
    } else {
      lines.push_back({VisualLine(para), rtl});
    }
    if (end == std::u32string::npos) break;
    start = end + 1;
  }
  return lines;
}

int PixelSize(float fontSize) { return std::clamp(int(std::lround(fontSize)), 1, 512); }

}  // namespace

std::u32string VisualLine(std::u32string_view logical) {
  std::u32string line(logical);
  bool arabic = std::any_of(line.begin(), line.end(), [](char32_t c) { return c >= 0x0600 && c <= 0x06FF; });
  if (arabic) line = DecodeUtf8(ShapeArabic(EncodeUtf8(line), true, false));
  // The short-i sign is written after its consonant cluster but drawn before it.
  for (size_t i = 1; i < line.size(); ++i) {
    if (line[i] != kShortI) continue;
    size_t j = i;
    auto consonantBefore = [&](size_t k) {  // start of a consonant (with nukta) ending at k - 1
      if (k > 0 && line[k - 1] == kNukta) --k;
      return k > 0 && IsDevanagariConsonant(line[k - 1]) ? k - 1 : std::u32string::npos;
    };
    size_t c = consonantBefore(j);
    if (c == std::u32string::npos) continue;
    j = c;
    while (j >= 2 && line[j - 1] == kVirama) {
      size_t prev = consonantBefore(j - 1);
      if (prev == std::u32string::npos) break;
      j = prev;
    }
    line.erase(i, 1);
    line.insert(j, 1, kShortI);
  }
  return line;
}

TextBlock LayoutText(std::string_view utf8, float fontSize, bool bold, const TextBox& box) {
  TextBlock block;
  block.pixelSize = PixelSize(fontSize);
  block.bold = bold;
  FontLibrary& fonts = FontLibrary::Get(bold);
  const int px = block.pixelSize;
  std::vector<Line> lines = Lines(utf8, box.wrap, box.width, fonts, px);
  FontLibrary::LineMetrics m = fonts.Metrics(px);
  const float n = float(lines.size());
  block.height = (n - 1) * m.height + m.ascender + m.descender;
  float top = box.y + box.height - (box.height - block.height) * (1 - box.alignY);
  float baseline = top - m.ascender;
  for (const Line& l : lines) {
    const std::u32string& line = l.visual;
    block.lines.push_back(line);
    float w = Width(line, fonts, px);
    block.width = std::max(block.width, w);
    // Left-aligned text starts at the side its reading starts from.
    float alignX = l.rightToLeft && box.alignX == 0 ? 1 : box.alignX;
    float pen = std::round(box.x + (box.width - w) * alignX);
    float base = std::round(baseline);
    for (char32_t c : line) {
      FontGlyph g = fonts.Resolve(c == U'\t' ? U' ' : c);
      if (!IsSpace(c)) block.glyphs.push_back({g, pen, base});
      pen += fonts.Advance(g, px);
    }
    baseline -= m.height;
  }
  return block;
}

TextSize MeasureText(std::string_view utf8, float fontSize, bool bold, float maxWidth) {
  TextBox box;
  box.width = maxWidth;
  box.wrap = maxWidth > 0;
  TextBlock b = LayoutText(utf8, fontSize, bold, box);
  return {b.width, b.height};
}

}  // namespace eng
