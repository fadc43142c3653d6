#pragma once
// Lays text out for drawing: lines broken at '\n' and, when wrapping, between words (and
// between Chinese/Japanese characters, which have no spaces); Arabic joined into presentation
// forms and each line put in visual order (eng::ShapeArabic); the Devanagari short-i sign moved
// before its consonant cluster; each character drawn by the first font that has it. A
// paragraph whose first letter is Arabic or Hebrew reads from the right, so left alignment sets
// it against the right edge. Runs headless, so the UI can measure text without a window.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Fonts.hpp"

namespace eng {

struct TextBox {
  float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom-left
  float alignX = 0.5f;  // 0 left (the right for right-to-left paragraphs), 0.5 centre, 1 right
  float alignY = 0.5f;  // 0 bottom, 0.5 middle, 1 top
  bool wrap = true;
};

struct PlacedGlyph {
  FontGlyph glyph;
  float x = 0, baseline = 0;  // pen position, pixels
};

struct TextBlock {
  int pixelSize = 0;
  bool bold = false;
  std::vector<PlacedGlyph> glyphs;
  std::vector<std::u32string> lines;  // in visual order, as drawn
  float width = 0, height = 0;        // of the widest line, and of all lines
};

TextBlock LayoutText(std::string_view utf8, float fontSize, bool bold, const TextBox& box);

// The size the text takes unwrapped, or wrapped at `maxWidth` pixels when it is above 0.
struct TextSize {
  float width = 0, height = 0;
};
TextSize MeasureText(std::string_view utf8, float fontSize, bool bold, float maxWidth = 0);

// Visual-order code points of one logical line: shaped Arabic, reordered Devanagari.
std::u32string VisualLine(std::u32string_view logicalLine);

}  // namespace eng
