#pragma once
// Draws the UI's draw list over the world: plain and picture rects (simple, tiled, filled
// horizontally, vertically or radially, aspect kept when asked), text through the glyph
// atlas, each item clipped to its scrolling list's rect. Items come with their final colour
// and alpha (canvas groups included).
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlyphAtlas.hpp"
#include "platform/render/GpuCache.hpp"
#include "platform/render/Shader.hpp"

namespace eng {

struct DrawItem;

// Quads and fans of one UI frame, built on the processor.
struct UiVertex {
  float x, y, u, v, r, g, b, a, mode;
};

// The triangles of a picture's filled part within `rect` (uv 0..1 over the rect, y up), or of
// a focus ring. Exposed for tests: a fill of 0 has no triangles, a full fill covers the rect.
void AppendImage(const DrawItem& item, std::vector<UiVertex>& out);

class UiRenderer {
 public:
  static std::unique_ptr<UiRenderer> Create(GpuCache& cache, GlslDialect dialect, std::string& error);
  ~UiRenderer();
  void Render(const std::vector<DrawItem>& items, int width, int height);
  GlyphAtlas& atlas() { return *atlas_; }

 private:
  struct Batch {
    GLuint picture;
    bool clipped;
    int sx, sy, sw, sh;  // scissor
    size_t first, count;
    unsigned variant;  // the shader's features its items need: glyph coverage, pictures
  };
  explicit UiRenderer(GpuCache& cache) : cache_(cache) {}
  void Build(const std::vector<DrawItem>& items);
  void AppendText(const DrawItem& item);

  GpuCache& cache_;
  std::unique_ptr<ShaderVariants> shader_;
  std::unique_ptr<GlyphAtlas> atlas_;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
  std::vector<UiVertex> verts_;
  std::vector<Batch> batches_;
};

}  // namespace eng
