#pragma once
// Fonts through FreeType, with fallback: each character is drawn by the first font of the list
// in assets/render/fonts.json (regular or bold) that has it, so Latin, Arabic (presentation
// forms), Devanagari and Chinese/Japanese text mix in one line. A font file that is not
// installed is skipped with one warning naming its package; a character that no installed font
// has draws as a replacement glyph. Works headless: the UI measures text with it.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

// A glyph of one font of the list: which font (index into the list) and its glyph number.
struct FontGlyph {
  int font = -1;  // -1: no font at all could be opened; nothing is drawn
  unsigned glyph = 0;
  bool operator<(const FontGlyph& o) const { return font != o.font ? font < o.font : glyph < o.glyph; }
};

// A glyph's coverage bitmap at one pixel size: `width` x `height` bytes, top row first, placed
// `left` pixels right of the pen and with its top `top` pixels above the baseline.
struct GlyphBitmap {
  int width = 0, height = 0, left = 0, top = 0;
  std::vector<std::uint8_t> coverage;
};

class FontLibrary {
 public:
  // The library for the running assets (read on first use); regular and bold lists.
  static FontLibrary& Get(bool bold);
  // Forgets the loaded fonts (the next Get reads the list again).
  static void Reset();

  // A library of the fonts listed in `list` ([{"file", "face", "package", "covers"}...]).
  explicit FontLibrary(const nlohmann::json& list);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  FontGlyph Resolve(char32_t codePoint);
  // Pixels the pen moves after the glyph at `pixelSize`.
  float Advance(FontGlyph g, int pixelSize);
  GlyphBitmap Render(FontGlyph g, int pixelSize);
  // Of the first installed font, in pixels: baseline to top, baseline to bottom (positive), and
  // baseline to baseline.
  struct LineMetrics {
    float ascender, descender, height;
  };
  LineMetrics Metrics(int pixelSize);
  // The number of fonts in the list that are installed.
  int installedCount();

 private:
  struct Face;
  Face* Open(int index);
  bool SetSize(Face& f, int pixelSize);

  void* library_ = nullptr;  // FT_Library
  std::vector<std::unique_ptr<Face>> faces_;
  std::map<char32_t, FontGlyph> resolved_;
  std::map<std::pair<FontGlyph, int>, float> advances_;
  bool warnedMissingGlyph_ = false;
};

}  // namespace eng
