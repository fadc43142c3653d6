#include "platform/render/RenderSystem.hpp"

#include <algorithm>

#include "platform/engine/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/UiRenderer.hpp"
#include "platform/ui/UiSystem.hpp"

namespace eng {

std::unique_ptr<RenderSystem> RenderSystem::Create(GlslDialect dialect, std::string& error) {
  std::unique_ptr<RenderSystem> r(new RenderSystem());
  r->dialect_ = dialect;
  r->cache_ = std::make_unique<GpuCache>();
  r->scene_ = SceneRenderer::Create(*r->cache_, dialect, error);
  if (!r->scene_) return nullptr;
  r->ui_ = UiRenderer::Create(*r->cache_, dialect, error);
  if (!r->ui_) return nullptr;
  return r;
}

RenderSystem::~RenderSystem() {
  if (msFbo_) glDeleteFramebuffers(1, &msFbo_);
  if (msColor_) glDeleteRenderbuffers(1, &msColor_);
  if (msDepth_) glDeleteRenderbuffers(1, &msDepth_);
}

void RenderSystem::SetScreenSize(int width, int height) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  if (UiSystem* ui = UiSystem::Get()) ui->SetScreenSize({float(width_), float(height_)});
}

void RenderSystem::SetupMultisample(int samples) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, int(maxSamples));
  if (samples <= 1) {
    msSamples_ = 0;
    return;
  }
  if (samples == msSamples_ && width_ == msWidth_ && height_ == msHeight_) return;
  if (!msFbo_) {
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glGenRenderbuffers(1, &msDepth_);
  }
  // OpenGL ES resolves only into a window of the same colour format, which may lack alpha.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint alpha = 8;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, dialect_ == GlslDialect::Es300 ? GL_BACK : GL_BACK_LEFT,
                                        GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alpha > 0 ? GL_RGBA8 : GL_RGB8, width_, height_);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Warning("Anti-aliasing is not available on this driver; drawing without it");
    msSamples_ = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  msSamples_ = samples;
  msWidth_ = width_;
  msHeight_ = height_;
}

void RenderSystem::AfterLateUpdate() {
  double start = ThreadMilliseconds();
  SetupMultisample(QualitySettings::current().antiAliasing);
  GLuint target = msSamples_ > 1 ? msFbo_ : 0;
  scene_->Render(target, width_, height_);
  if (target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (UiSystem* ui = UiSystem::Get()) ui_->Render(ui->DrawList(), width_, height_);
  cpuMilliseconds_ = ThreadMilliseconds() - start;
}

PixelImage RenderSystem::ReadFrame() const {
  PixelImage img{width_, height_, std::vector<std::uint8_t>(size_t(width_) * size_t(height_) * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<std::uint8_t> bottomUp(img.rgba.size());
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  size_t row = size_t(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(&bottomUp[size_t(height_ - 1 - y) * row], row, &img.rgba[size_t(y) * row]);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the window has no transparency
  return img;
}

const SceneStats& RenderSystem::sceneStats() const { return scene_->stats(); }

}  // namespace eng
