/*
 * Turns characters into glyphs, pen advances and coverage bitmaps through FreeType. `Resolve`
 * picks a font and glyph number, which `Advance` and `Render` then take, so a glyph is only
 * meaningful to the library that resolved it. Faces open on first need through `Open`, and each
 * keeps its last pixel size as shared state, so sizing comes before loading a glyph. Resolved
 * characters and advances are cached; bitmaps are not.
 */
#include "platform/render/Fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/engine/Files.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

struct FontLibrary::Face {
  std::string file, package, covers;
  int faceIndex = 0;
  // Set on the first attempt to open, so null `face` with `tried` set means a lasting failure.
  bool tried = false;
  FT_Face face = nullptr;
  int size = 0;  // the pixel size set last
};

namespace {
std::unique_ptr<FontLibrary>& Slot(bool bold) {
  static std::unique_ptr<FontLibrary> regular, boldLib;
  return bold ? boldLib : regular;
}

char32_t kReplacement = 0xFFFD;
}  // namespace

// A list that cannot be loaded still yields a library, with no fonts, so the error is logged once
// and not on every call.
FontLibrary& FontLibrary::Get(bool bold) {
  auto& slot = Slot(bold);
  if (!slot) {
    nlohmann::json list = nlohmann::json::array();
    try {
      const nlohmann::json& doc = Layout::Load("render/fonts.json");
      const char* key = bold ? "bold" : "regular";
      if (doc.is_object() && doc.contains(key) && doc[key].is_array()) list = doc[key];
      else Log::Error(std::string("render/fonts.json: no \"") + key + "\" list of fonts; text is not drawn");
    } catch (const LayoutError& e) {
      Log::Error(std::string(e.what()) + "; text is not drawn");
    }
    slot = std::make_unique<FontLibrary>(list);
  }
  return *slot;
}

// Destroys both libraries, so references obtained from `Get` must not be used afterwards.
void FontLibrary::Reset() {
  Slot(false).reset();
  Slot(true).reset();
}

FontLibrary::FontLibrary(const nlohmann::json& list) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    Log::Error("FreeType cannot start; text is not drawn");
    // Leaves `faces_` empty too, so every later lookup finds no font.
    return;
  }
  library_ = lib;
  for (const auto& entry : list) {
    if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
      Log::Error("render/fonts.json: a font entry without a \"file\" is skipped");
      continue;
    }
    auto f = std::make_unique<Face>();
    f->file = entry["file"].get<std::string>();
    f->package = entry.value("package", std::string("its package"));
    f->covers = entry.value("covers", std::string("some"));
    if (entry.contains("face") && entry["face"].is_number_integer()) f->faceIndex = entry["face"].get<int>();
    faces_.push_back(std::move(f));
  }
  // Every listed font is checked now, so each missing one is reported once, at start.
  for (auto& f : faces_)
    if (!FileExists(f->file))
      Log::Warning("Font " + f->file + " is not installed (install " + f->package + "); " + f->covers +
                   " text draws replacement glyphs");
}

// Faces go before the library, because FreeType frees remaining faces with it and closing one
// afterwards would touch freed memory.
FontLibrary::~FontLibrary() {
  for (auto& f : faces_)
    if (f->face) FT_Done_Face(f->face);
  if (library_) FT_Done_FreeType(FT_Library(library_));
}

// The index must be within `faces_`; it is not checked. A font installed after a failed attempt is
// not seen until a new library is made.
FontLibrary::Face* FontLibrary::Open(int index) {
  Face& f = *faces_[size_t(index)];
  if (f.tried) return f.face ? &f : nullptr;
  f.tried = true;
  // Opened only when a character needs it, so a Latin-only screen never reads the large CJK font.
  if (!library_ || !FileExists(f.file)) return nullptr;
  if (FT_New_Face(FT_Library(library_), f.file.c_str(), f.faceIndex, &f.face) != 0) {
    f.face = nullptr;
    Log::Warning("Font " + f.file + " cannot be read; " + f.covers + " text draws replacement glyphs");
    return nullptr;
  }
  return &f;
}

// Counts fonts that really open, not just files that exist, and so opens the whole list.
int FontLibrary::installedCount() {
  int n = 0;
  for (size_t i = 0; i < faces_.size(); ++i)
    if (Open(int(i))) ++n;
  return n;
}

FontGlyph FontLibrary::Resolve(char32_t cp) {
  auto it = resolved_.find(cp);
  if (it != resolved_.end()) return it->second;
  FontGlyph g;
  // List order is priority. FreeType returns glyph 0 for a character the font lacks, so 0 moves
  // the search on to the next font.
  for (size_t i = 0; i < faces_.size() && g.font < 0; ++i)
    if (Face* f = Open(int(i)))
      if (unsigned idx = FT_Get_Char_Index(f->face, cp)) g = {int(i), idx};
  // Excluding the replacement character stops the recursion below from running forever. A space or
  // control character that no font has stays at font -1, with no box and no advance.
  if (g.font < 0 && cp != kReplacement && cp > 0x20) {
    if (!warnedMissingGlyph_) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", unsigned(cp));
      Log::Warning(std::string("No installed font has ") + hex + "; such characters draw as replacement glyphs");
      warnedMissingGlyph_ = true;
    }
    g = Resolve(kReplacement);
    if (g.font < 0)  // no font has the replacement character either: the first font's empty box
      for (size_t i = 0; i < faces_.size() && g.font < 0; ++i)
        if (Open(int(i))) g = {int(i), 0};
  }
  // Misses are stored as well, so an absent character searches the fonts only once.
  resolved_[cp] = g;
  return g;
}

bool FontLibrary::SetSize(Face& f, int pixelSize) {
  if (f.size == pixelSize) return true;
  if (FT_Set_Pixel_Sizes(f.face, 0, FT_UInt(pixelSize)) != 0) {
    // Bitmap-only fonts offer fixed sizes; take the first.
    if (f.face->num_fixed_sizes <= 0 || FT_Select_Size(f.face, 0) != 0) return false;
  }
  // Records the size asked for, even when a fixed bitmap size was taken instead, so the same
  // request returns early next time.
  f.size = pixelSize;
  return true;
}

float FontLibrary::Advance(FontGlyph g, int pixelSize) {
  if (g.font < 0) return 0;
  auto key = std::make_pair(g, pixelSize);
  auto it = advances_.find(key);
  if (it != advances_.end()) return it->second;
  float adv = 0;
  Face* f = Open(g.font);
  if (f && SetSize(*f, pixelSize) && FT_Load_Glyph(f->face, g.glyph, FT_LOAD_DEFAULT) == 0)
    adv = float(f->face->glyph->advance.x) / 64.0f;
  // Advances are in 1/64 pixel, so 704 means 11 pixels. A failed load is cached as 0 and not tried
  // again.
  advances_[key] = adv;
  return adv;
}

GlyphBitmap FontLibrary::Render(FontGlyph g, int pixelSize) {
  GlyphBitmap out;
  Face* f = g.font >= 0 ? Open(g.font) : nullptr;
  if (!f || !SetSize(*f, pixelSize) || FT_Load_Glyph(f->face, g.glyph, FT_LOAD_DEFAULT) != 0) return out;
  // A damaged font can make a glyph thousands of pixels across, which takes seconds and
  // megabytes to draw and could not be shown anyway: such a glyph draws empty.
  const FT_Glyph_Metrics& m = f->face->glyph->metrics;
  // At size 20 the limit is 256 pixels, at size 100 it is 400. It is tested after loading but
  // before rendering, which is the costly part.
  const long limit = 64L * std::max(4 * pixelSize, 256);  // 26.6 fixed point
  if (m.width > limit || m.height > limit) {
    Log::Warning("Font " + f->file + ": glyph " + std::to_string(g.glyph) + " is " + std::to_string(m.width / 64) +
                 " x " + std::to_string(m.height / 64) + " pixels at size " + std::to_string(pixelSize) +
                 "; it draws empty");
    return out;
  }
  if (FT_Render_Glyph(f->face->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
  const FT_Bitmap& bm = f->face->glyph->bitmap;
  out.width = int(bm.width);
  out.height = int(bm.rows);
  out.left = f->face->glyph->bitmap_left;
  out.top = f->face->glyph->bitmap_top;
  out.coverage.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Rows are stepped by `pitch`, since they can be padded beyond the width. One-bit rows hold
      // the leftmost pixel in the highest bit: x = 10 reads byte 1, shifted right by 5, and
      // becomes 0 or 255.
      const unsigned char* row = bm.buffer + y * bm.pitch;
      std::uint8_t v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
      out.coverage[size_t(y) * size_t(out.width) + size_t(x)] = v;
    }
  return out;
}

FontLibrary::LineMetrics FontLibrary::Metrics(int pixelSize) {
  for (size_t i = 0; i < faces_.size(); ++i)
    if (Face* f = Open(int(i)); f && SetSize(*f, pixelSize)) {
      const FT_Size_Metrics& m = f->face->size->metrics;
      // FreeType's descender is negative below the baseline, hence the sign change.
      return {float(m.ascender) / 64.0f, -float(m.descender) / 64.0f, float(m.height) / 64.0f};
    }
  float px = float(pixelSize);
  // With no usable font, layout still gets plausible numbers: size 20 gives 16, 4 and 24.
  return {px * 0.8f, px * 0.2f, px * 1.2f};
}

}  // namespace eng
