/*
 * Renders each glyph on first request into a square texture and hands back where it lies. Get
 * looks in the map, renders a missing glyph and places it at the cursor formed by shelfX_ and
 * shelfY_, which runs along a shelf and then moves to the next. Clear resets the map, the cursor
 * and the full flag together, since cached coordinates mean nothing once their space is reused.
 */
#include "platform/render/GlyphAtlas.hpp"

#include <vector>

namespace eng {

GlyphAtlas::GlyphAtlas(int size) : size_(size) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  std::vector<std::uint8_t> zero(size_t(size) * size_t(size), 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

void GlyphAtlas::Clear() {
  glyphs_.clear();
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  full_ = false;
}

// The returned reference stays valid until Clear, because later insertions do not move map
// entries.
const AtlasGlyph& GlyphAtlas::Get(FontLibrary& fonts, bool bold, FontGlyph glyph, int pixelSize) {
  auto key = std::make_tuple(bold, glyph.font, glyph.glyph, pixelSize);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  AtlasGlyph g{};
  GlyphBitmap bm = fonts.Render(glyph, pixelSize);
  g.width = bm.width;
  g.height = bm.height;
  g.left = bm.left;
  g.top = bm.top;
  const int pad = 1;  // keeps linear filtering from reading the neighbour
  if (bm.width > 0 && bm.height > 0) {
    // In a 2048 texture with the cursor at x 2040, a glyph 10 wide needs 2051, so it opens a new
    // shelf.
    if (shelfX_ + bm.width + pad > size_) {
      shelfY_ += shelfHeight_ + pad;
      shelfX_ = 0;
      shelfHeight_ = 0;
    }
    if (shelfY_ + bm.height + pad > size_ || bm.width + pad > size_) {
      full_ = true;
      return glyphs_.emplace(key, g).first->second;  // not drawn until the atlas is emptied
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Coverage rows are tightly packed bytes; the default four-byte alignment would misread widths
    // not divisible by four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE, bm.coverage.data());
    float s = float(size_);
    g.u0 = float(shelfX_) / s;
    g.v0 = float(shelfY_) / s;
    g.u1 = float(shelfX_ + bm.width) / s;
    g.v1 = float(shelfY_ + bm.height) / s;
    g.ok = true;
    shelfX_ += bm.width + pad;
    if (bm.height > shelfHeight_) shelfHeight_ = bm.height;
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace eng
