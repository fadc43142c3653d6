#pragma once
// Rendered glyphs packed into one single-channel texture in shelves. When the atlas is full it
// is emptied and refilled with what the next frames draw.
#include <epoxy/gl.h>

#include <map>
#include <tuple>

#include "platform/render/Fonts.hpp"

namespace eng {

struct AtlasGlyph {
  bool ok = false;       // false: nothing to draw (a space, or no room)
  float u0, v0, u1, v1;  // texture coordinates, v0 the bitmap's top row
  int width, height, left, top;
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 2048);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph, rendered and added on first use. Sets `full()` when it did not fit.
  const AtlasGlyph& Get(FontLibrary& fonts, bool bold, FontGlyph glyph, int pixelSize);
  bool full() const { return full_; }
  void Clear();
  GLuint texture() const { return texture_; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  int size_;
  GLuint texture_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  bool full_ = false;
  std::map<std::tuple<bool, int, unsigned, int>, AtlasGlyph> glyphs_;
};

}  // namespace eng
