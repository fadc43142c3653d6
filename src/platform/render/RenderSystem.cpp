/*
 * Draws each frame in stages: the world into a target chosen by the quality level, then the
 * resolve, edge smoothing and stretching that level needs, and last the UI straight onto the
 * window. Three offscreen targets serve these stages, and Setup rebuilds one only when its size or
 * kind changes. A target the driver refuses drops its stage, and the remaining ones still run. All
 * of it, destruction included, needs the OpenGL context to be current.
 */
#include "platform/render/RenderSystem.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {

// On failure the half-built system is destroyed on return, which works because its unused GL names
// are still 0. The cache is made first, as both renderers are built on it, and is declared before
// them so that it outlives them.
std::unique_ptr<RenderSystem> RenderSystem::Create(GlslDialect dialect, std::string& error) {
  std::unique_ptr<RenderSystem> r(new RenderSystem());
  r->dialect_ = dialect;
  r->cache_ = std::make_unique<GpuCache>();
  r->scene_ = SceneRenderer::Create(*r->cache_, dialect, error);
  if (!r->scene_) return nullptr;
  r->ui_ = UiRenderer::Create(*r->cache_, dialect, error);
  if (!r->ui_) return nullptr;
  if (!(r->edges_ = ShaderProgram::Load("edges", dialect, error))) return nullptr;
  glGenVertexArrays(1, &r->emptyVao_);
  return r;
}

RenderSystem::~RenderSystem() {
  Free(multisample_);
  Free(scaled_);
  Free(picture_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

void RenderSystem::Free(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  // The colour name is either a texture or a renderbuffer, two separate GL name spaces, so the
  // flag must still describe the old target here.
  if (t.color && t.colorTexture) glDeleteTextures(1, &t.color);
  if (t.color && !t.colorTexture) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

void RenderSystem::SetScreenSize(int width, int height) {
  // A minimised window can report 0; one pixel keeps the targets and the sizes derived from them
  // valid.
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  if (UiSystem* ui = UiSystem::Get()) ui->SetScreenSize({float(width_), float(height_)});
}

bool RenderSystem::Setup(Target& t, int samples, int width, int height, const char* what, bool colorTexture) {
  // A failed target is remembered as well: the same request returns false at once, without a new
  // attempt or a warning every frame, until a size, sample count or kind differs.
  if (t.samples == samples && t.width == width && t.height == height && t.colorTexture == colorTexture) return t.ok;
  Free(t);
  t.samples = samples;
  t.width = width;
  t.height = height;
  t.colorTexture = colorTexture;
  // OpenGL ES copies only into a window of the same colour format, which may lack alpha.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Stays 8 if the query gives no answer, which selects the format with alpha.
  GLint alpha = 8;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, dialect_ == GlslDialect::Es300 ? GL_BACK : GL_BACK_LEFT,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  GLenum format = alpha > 0 ? GL_RGBA8 : GL_RGB8;
  glGenFramebuffers(1, &t.fbo);
  glGenRenderbuffers(1, &t.depth);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  if (colorTexture) {
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  } else {
    glGenRenderbuffers(1, &t.color);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    // Zero samples make an ordinary single-sample buffer, so this branch also serves the scaled
    // target.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  // Colour and depth must have equal sample counts for a complete framebuffer. A texture colour
  // has one sample, so callers pass 0 samples with it.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  t.ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!t.ok) Log::Warning(std::string(what) + " is not available on this driver; drawing without it");
  return t.ok;
}

void RenderSystem::AfterLateUpdate() {
  double start = ThreadMilliseconds();
  const QualityLevel& q = QualitySettings::current();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  int samples = std::min(q.antiAliasing, int(maxSamples));
  // Rounded to the nearest pixel: 1280x720 at 0.75 gives 960x540. At scale 1 the size equals the
  // window's, so no scaled target is used.
  int w = std::max(1, int(float(width_) * q.renderScale + 0.5f)), h = std::max(1, int(float(height_) * q.renderScale + 0.5f));
  bool scaled = (w != width_ || h != height_) && Setup(scaled_, 0, w, h, "Drawing at a lower resolution");
  // Must come before the next two setups, which have to match the size the world is really drawn
  // at.
  if (!scaled) w = width_, h = height_;
  bool multisampled = samples > 1 && Setup(multisample_, samples, w, h, "Anti-aliasing");
  bool smoothed = q.edgeSmoothing && Setup(picture_, 0, w, h, "Edge smoothing", true);
  // The stages are chained backwards from the window. With all three on, the path is multisample_,
  // picture_, scaled_, window; a stage that is off is skipped by pointing at the next one.
  GLuint out = scaled ? scaled_.fbo : 0;
  GLuint world = smoothed ? picture_.fbo : out;  // where the world's picture is resolved
  scene_->Render(multisampled ? multisample_.fbo : world, w, h);
  if (multisampled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, world);
    // Resolves the samples to one per pixel. Source and destination have the same size here, as
    // OpenGL ES requires for a multisampled source, so stretching is left to the later copy.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (smoothed) {
    glBindFramebuffer(GL_FRAMEBUFFER, out);
    SmoothEdges(w, h);
  }
  if (scaled) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  }
  // The UI is drawn after the stretch and at full window size, so the render scale does not blur
  // it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width_, height_);
  if (UiSystem* ui = UiSystem::Get()) ui_->Render(ui->DrawList(), width_, height_);
  cpuMilliseconds_ = ThreadMilliseconds() - start;
}

void RenderSystem::SmoothEdges(int width, int height) {
  glViewport(0, 0, width, height);
  // State left by the world's drawing could otherwise reject or mix the pixels of this pass, which
  // has to replace the whole picture.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  edges_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, picture_.color);
  glUniform1i((*edges_)["uPicture"], 0);
  glUniform2f((*edges_)["uTexel"], 1.0f / float(width), 1.0f / float(height));
  // No vertex buffer feeds the three vertices, but a core profile context still refuses to draw
  // without a bound vertex array.
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

// Reads the back buffer, so call it after drawing and before the window swaps, when its contents
// become undefined.
PixelImage RenderSystem::ReadFrame() const {
  PixelImage img{width_, height_, std::vector<std::uint8_t>(size_t(width_) * size_t(height_) * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(img.rgba.size());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL returns the bottom row first. At 1280x720 a row is 5120 bytes, and output row 0 is
  // copied from row 719.
  size_t row = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(&bottomUp[size_t(height_ - 1 - y) * row], row, &img.rgba[size_t(y) * row]);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window has no transparency
  return img;
}

const SceneStats& RenderSystem::sceneStats() const { return scene_->stats(); }

}  // namespace eng
