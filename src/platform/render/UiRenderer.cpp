/*
 * Turns a draw list into one array of coloured triangles and draws it in as few calls as item
 * order allows. Build walks the items in order, lets AppendText or AppendImage add vertices, and
 * joins neighbours that can share a picture and scissor into batches. Render then uploads the
 * whole array once and issues one draw per batch. Positions are pixels with y up, and later items
 * paint over earlier ones. Text also fills the glyph atlas while vertices are being built, so the
 * atlas can be checked for overflow only after Build.
 */
#include "platform/render/UiRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.hpp"
#include "platform/render/TextLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {
namespace {

// Stored in every vertex as a float, so plain, picture and glyph triangles can sit in the same
// draw.
enum Mode { kPlain = 0, kPicture = 1, kGlyph = 2 };
// Features of the shader's variants, in its bit order.
constexpr unsigned kGlyphs = 1, kPictures = 2;

// Two triangles sharing the diagonal from (x0, y0) to (x1, y1). v0 belongs to the bottom edge y0
// and v1 to the top edge y1.
void Quad(std::vector<UiVertex>& out, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
          Color c, float mode) {
  UiVertex a{x0, y0, u0, v0, c.r, c.g, c.b, c.a, mode}, b{x1, y0, u1, v0, c.r, c.g, c.b, c.a, mode};
  UiVertex d{x1, y1, u1, v1, c.r, c.g, c.b, c.a, mode}, e{x0, y1, u0, v1, c.r, c.g, c.b, c.a, mode};
  out.insert(out.end(), {a, b, d, a, d, e});
}

// The drawn rect of a picture that keeps its aspect: the largest one of that shape, centred.
Rect Fit(const Rect& r, Vec2 picture) {
  // Without a picture size there is no aspect to keep, so the whole rect is returned. Otherwise a
  // 50x50 picture in a 200x100 rect gets scale min(4, 2) = 2 and is drawn 100x100, 50 pixels in
  // from the left.
  if (picture.x <= 0 || picture.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float scale = std::min(r.width / picture.x, r.height / picture.y);
  float w = picture.x * scale, h = picture.y * scale;
  return {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

// Where a ray from `p` (in 0..1 square coordinates) at `angle` degrees leaves the square.
Vec2 ExitPoint(Vec2 p, float angle) {
  float dx = std::cos(angle * kDeg2Rad), dy = std::sin(angle * kDeg2Rad);
  float t = 1e9f;
  // Tiny components count as zero: the cosine of 90 degrees comes out slightly off zero, and from
  // a pivot at x = 0 it could give t = 0 and collapse the ray.
  if (dx > 1e-6f) t = std::min(t, (1 - p.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -p.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - p.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -p.y / dy);
  return {Clamp01(p.x + dx * t), Clamp01(p.y + dy * t)};
}

// Angles are measured in the unit square and only then stretched to the rect, so 45 degrees from a
// corner points at the opposite corner whatever the rect's shape.
void RadialFill(const Image& im, Color color, const Rect& r, float mode, std::vector<UiVertex>& out) {
  // Each radial kind pivots somewhere and sweeps a range centred on one direction.
  int o = ((im.fillOrigin % 4) + 4) % 4;
  Vec2 pivot;
  float centre = 0, half = 0;
  switch (im.fillMethod) {
    case FillMethod::Radial90: {
      static const Vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float diagonals[4] = {45, -45, -135, 135};
      pivot = corners[o], centre = diagonals[o], half = 45;
      break;
    }
    case FillMethod::Radial180: {
      static const Vec2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float normals[4] = {90, 0, -90, 180};
      pivot = edges[o], centre = normals[o], half = 90;
      break;
    }
    default: {
      static const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
      pivot = {0.5f, 0.5f}, centre = starts[o] + 180, half = 180;
      break;
    }
  }
  // Bottom-left Radial90 covers 0 to 90 degrees. Clockwise at 0.5 it starts at 90 and ends at 45;
  // counter-clockwise it runs from 0 to 45.
  float start = im.fillClockwise ? centre + half : centre - half;
  float end = start + (im.fillClockwise ? -2 : 2) * half * Clamp01(im.fillAmount);
  // The fan's rays: both ends of the sweep and every corner of the rect inside it, so that
  // between two neighbouring rays the fill is exactly one triangle.
  float lo = std::min(start, end), hi = std::max(start, end);
  std::vector<float> angles{start, end};
  static const Vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (Vec2 c : corners) {
    // The direction from the pivot to itself is undefined, so a corner that is the pivot gives no
    // ray.
    if (std::fabs(c.x - pivot.x) < 1e-6f && std::fabs(c.y - pivot.y) < 1e-6f) continue;
    float a = std::atan2(c.y - pivot.y, c.x - pivot.x) * kRad2Deg;
    // atan2 gives -180 to 180 while sweeps reach 540, so whole turns are tried. For a full circle
    // from the top, lo is 90 and hi 450, and the bottom-left corner at -135 is found as 225.
    for (float k = -720; k <= 720; k += 360)
      if (a + k > lo && a + k < hi) angles.push_back(a + k);
  }
  std::sort(angles.begin(), angles.end());
  auto vertex = [&](Vec2 q) {
    // The square coordinates double as uv, so a partial fill uncovers the picture in place instead
    // of squeezing it.
    return UiVertex{r.x + q.x * r.width, r.y + q.y * r.height, q.x, q.y, color.r, color.g, color.b, color.a, mode};
  };
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    out.insert(out.end(), {vertex(pivot), vertex(ExitPoint(pivot, angles[i])), vertex(ExitPoint(pivot, angles[i + 1]))});
}

// A band `w` wide along the inside of a rect whose corners are rounded to `radius`: strips
// between the outer outline and the inner one, which keeps the same corner centres.
void RoundedRing(const Rect& r, float w, float radius, Color c, std::vector<UiVertex>& out) {
  // The radius is at least w, so the inner radius can't be negative, and at most half the shorter
  // side. A 100x40 rect with w 4 and radius 30 gets outer 20 and inner 16. The caller must keep w
  // within that half, or the clamp's bounds would cross.
  float outer = std::clamp(radius, w, std::min(r.width, r.height) * 0.5f), inner = outer - w;
  const Vec2 centres[4] = {{r.xMax() - outer, r.y + outer}, {r.xMax() - outer, r.yMax() - outer},
                           {r.x + outer, r.yMax() - outer}, {r.x + outer, r.y + outer}};
  constexpr int kSteps = 8;  // per quarter circle
  std::vector<Vec2> outside, inside;
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= kSteps; ++i) {
      float a = (-90 + 90 * float(k) + 90 * float(i) / kSteps) * kDeg2Rad;
      Vec2 d{std::cos(a), std::sin(a)};
      outside.push_back(centres[k] + d * outer);
      inside.push_back(centres[k] + d * inner);
    }
  auto vertex = [&](Vec2 p) { return UiVertex{p.x, p.y, 0, 0, c.r, c.g, c.b, c.a, kPlain}; };
  for (size_t i = 0; i < outside.size(); ++i) {
    // The step from one corner's last point to the next corner's first makes the straight side,
    // and the modulo closes the loop.
    size_t j = (i + 1) % outside.size();
    UiVertex a = vertex(outside[i]), b = vertex(outside[j]), e = vertex(inside[j]), f = vertex(inside[i]);
    out.insert(out.end(), {a, b, e, a, e, f});
  }
}

}  // namespace

void AppendImage(const DrawItem& it, std::vector<UiVertex>& out) {
  if (it.ring > 0) {  // four bands along the inside of the rect
    const Rect& r = it.rect;
    float w = std::min({it.ring, r.width * 0.5f, r.height * 0.5f});
    if (it.ringRadius > 0) {
      RoundedRing(r, w, it.ringRadius, it.color, out);
      return;
    }
    Quad(out, r.x, r.y, r.xMax(), r.y + w, 0, 0, 1, 1, it.color, kPlain);
    Quad(out, r.x, r.yMax() - w, r.xMax(), r.yMax(), 0, 0, 1, 1, it.color, kPlain);
    // The side bands stop short of the top and bottom ones, so a translucent ring isn't blended
    // twice at its corners.
    Quad(out, r.x, r.y + w, r.x + w, r.yMax() - w, 0, 0, 1, 1, it.color, kPlain);
    Quad(out, r.xMax() - w, r.y + w, r.xMax(), r.yMax() - w, 0, 0, 1, 1, it.color, kPlain);
    return;
  }
  if (!it.image) return;
  const Image& im = *it.image;
  float mode = it.picture.empty() ? kPlain : kPicture;
  Vec2 pictureSize = it.picture.empty() ? Vec2{} : im.pictureSize();
  Rect r = im.preserveAspect ? Fit(it.rect, pictureSize) : it.rect;
  if (r.width <= 0 || r.height <= 0 || it.color.a <= 0) return;
  Color c = it.color;
  if (im.imageType == ImageType::Filled) {
    float f = Clamp01(im.fillAmount);
    if (f <= 0) return;
    if (im.fillMethod == FillMethod::Horizontal || im.fillMethod == FillMethod::Vertical) {
      bool fromEnd = im.fillOrigin == 1;  // right, or top
      // With f = 0.25 from the far end the band runs from 0.75 to 1, in both position and uv.
      float u0 = fromEnd ? 1 - f : 0, u1 = fromEnd ? 1 : f;
      if (im.fillMethod == FillMethod::Horizontal)
        Quad(out, r.x + r.width * u0, r.y, r.x + r.width * u1, r.yMax(), u0, 0, u1, 1, c, mode);
      else
        Quad(out, r.x, r.y + r.height * u0, r.xMax(), r.y + r.height * u1, 0, u0, 1, u1, c, mode);
      return;
    }
    RadialFill(im, c, r, mode, out);
    return;
  }
  if (im.imageType == ImageType::Sliced && !it.picture.empty()) {
    for (const SlicePiece& q : SliceRect(r, pictureSize, im.border, it.pixelScale * im.sliceScale))
      if (q.rect.width > 0 && q.rect.height > 0)
        Quad(out, q.rect.x, q.rect.y, q.rect.xMax(), q.rect.yMax(), q.u0, q.v0, q.u1, q.v1, c, mode);
    return;
  }
  // Tiled pictures repeat at their own pixel size.
  float u1 = 1, v1 = 1;
  // A 300 pixel wide rect over a 100 pixel wide picture gets u1 = 3; a 50 pixel one gets 0.5 and
  // shows half the picture.
  if (im.imageType == ImageType::Tiled && pictureSize.x > 0 && pictureSize.y > 0)
    u1 = r.width / pictureSize.x, v1 = r.height / pictureSize.y;
  Quad(out, r.x, r.y, r.xMax(), r.yMax(), 0, 0, u1, v1, c, mode);
}

std::unique_ptr<UiRenderer> UiRenderer::Create(GpuCache& cache, GlslDialect dialect, std::string& error) {
  std::unique_ptr<UiRenderer> r(new UiRenderer(cache));
  // The order of these names must match kGlyphs (bit 0) and kPictures (bit 1).
  r->shader_ = ShaderVariants::Load("ui", dialect, {"GLYPHS", "PICTURES"}, error);
  if (!r->shader_) return nullptr;
  r->atlas_ = std::make_unique<GlyphAtlas>();
  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->vbo_);
  // The vertex array records the attribute layout together with the buffer bound at that time, so
  // both are bound before the attributes are set.
  glBindVertexArray(r->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
  const GLsizei stride = sizeof(UiVertex);
  VertexAttribute(0, 2, stride, offsetof(UiVertex, x));
  VertexAttribute(1, 2, stride, offsetof(UiVertex, u));
  VertexAttribute(2, 4, stride, offsetof(UiVertex, r));
  VertexAttribute(3, 1, stride, offsetof(UiVertex, mode));
  glBindVertexArray(0);
  return r;
}

UiRenderer::~UiRenderer() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
}

void UiRenderer::AppendText(const DrawItem& it) {
  const Text& t = *it.text;
  if (t.text.empty() || it.color.a <= 0) return;
  Vec2 align = AnchorFraction(t.alignment);
  TextBox box{it.rect.x, it.rect.y, it.rect.width, it.rect.height, align.x, align.y, t.wrap};
  TextBlock block = LayoutText(t.text, it.fontSize, t.bold, box);
  FontLibrary& fonts = FontLibrary::Get(t.bold);
  for (const PlacedGlyph& pg : block.glyphs) {
    const AtlasGlyph& g = atlas_->Get(fonts, t.bold, pg.glyph, block.pixelSize);
    if (!g.ok) continue;
    // The pen position is on the baseline; left and top lead from there to the bitmap's upper left
    // corner, and the quad hangs down from y1. The v coordinates are passed swapped to put g.v0 at
    // the top.
    float x0 = pg.x + float(g.left), y1 = pg.baseline + float(g.top);
    Quad(verts_, x0, y1 - float(g.height), x0 + float(g.width), y1, g.u0, g.v1, g.u1, g.v0, it.color, kGlyph);
  }
}

void UiRenderer::Build(const std::vector<DrawItem>& items) {
  verts_.clear();
  batches_.clear();
  for (const DrawItem& it : items) {
    if (it.clipped && (it.clip.width <= 0 || it.clip.height <= 0)) continue;
    size_t before = verts_.size();
    GLuint picture = 0;
    unsigned variant = 0;
    if (it.text) {
      AppendText(it);
      variant = kGlyphs;
    } else {
      AppendImage(it, verts_);
      if (!it.picture.empty()) picture = cache_.Texture(it.picture), variant = kPictures;
    }
    size_t count = verts_.size() - before;
    if (!count) continue;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    if (it.clipped) {
      // Rounded outwards so that partly covered pixels stay visible: a clip from 10.4 to 20.2
      // gives sx 10 and sw 11.
      sx = int(std::floor(it.clip.x)), sy = int(std::floor(it.clip.y));
      sw = int(std::ceil(it.clip.xMax())) - sx, sh = int(std::ceil(it.clip.yMax())) - sy;
    }
    // Runs of items with the same picture and clip go in one draw.
    if (!batches_.empty()) {
      // Only the last batch is a candidate, since joining an earlier one would change the painting
      // order.
      Batch& last = batches_.back();
      // Picture 0 means the item samples none, so it fits any batch. A plain rect, picture A and a
      // text become one batch with A and both feature bits; a following picture B starts another.
      bool samePicture = last.picture == picture || picture == 0 || last.picture == 0;
      bool sameClip = last.clipped == it.clipped && (!it.clipped || (last.sx == sx && last.sy == sy && last.sw == sw && last.sh == sh));
      if (samePicture && sameClip) {
        if (picture) last.picture = picture;
        last.count += count;
        last.variant |= variant;
        continue;
      }
    }
    batches_.push_back({picture, it.clipped, sx, sy, sw, sh, before, count, variant});
  }
}

void UiRenderer::Render(const std::vector<DrawItem>& items, int width, int height) {
  Build(items);
  if (atlas_->full()) {
    // This frame needed more glyphs than fit: start the atlas afresh with just this frame's.
    Log::Info("The glyph atlas is full; it is refilled");
    // Clearing makes the uv of glyphs already placed stale, so all vertices are built again.
    atlas_->Clear();
    Build(items);
  }
  if (verts_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  if (verts_.size() > capacity_) {
    // Doubling leaves room for growth, so slightly larger frames don't reallocate: 1000 vertices
    // reserve 2000. The buffer never shrinks.
    capacity_ = verts_.size() * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(UiVertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(verts_.size() * sizeof(UiVertex)), verts_.data());
  // The atlas stays on unit 1 for the whole frame, while batches change only unit 0.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, atlas_->texture());
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the target's coverage adds up: 0.5 over an opaque pixel
  // gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Matches no real key, so the first batch always selects a program and sets its uniforms.
  // Uniforms belong to a program, hence they are set again at each switch.
  unsigned variant = ~0u;
  for (const Batch& b : batches_) {
    if (b.variant != variant) {
      variant = b.variant;
      ShaderProgram& s = shader_->Get(variant);
      s.Use();
      glUniform2f(s["uScreen"], float(width), float(height));
      glUniform1i(s["uPicture"], 0);
      glUniform1i(s["uGlyphs"], 1);
    }
    if (b.clipped) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(b.sx, b.sy, std::max(0, b.sw), std::max(0, b.sh));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, b.picture ? b.picture : cache_.white());
    glDrawArrays(GL_TRIANGLES, GLint(b.first), GLsizei(b.count));
  }
  // A scissor left on would also cut later clears and draws.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
}

}  // namespace eng
