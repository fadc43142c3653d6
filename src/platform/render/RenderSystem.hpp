#pragma once
// The drawing subsystem of a windowed run: after each frame's late update it draws the world
// (SceneRenderer) into the window, anti-aliased and at the share of the window's size the
// quality level asks for, and the UI on top (UiRenderer). Headless runs have no RenderSystem.
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/SceneRenderer.hpp"

namespace eng {

class UiRenderer;

class RenderSystem final : public Subsystem {
 public:
  // Needs a current OpenGL context. Null with `error` when the shaders cannot be built.
  static std::unique_ptr<RenderSystem> Create(GlslDialect dialect, std::string& error);
  ~RenderSystem() override;

  // The drawable size for the coming frames, in pixels; also the UI's screen size.
  void SetScreenSize(int width, int height);
  void AfterLateUpdate() override;

  // What the last frame drew, read back from the window (top row first).
  PixelImage ReadFrame() const;
  const SceneStats& sceneStats() const;
  // Processor time of the last frame's world and UI drawing on the game's thread, in milliseconds.
  double cpuMilliseconds() const { return cpuMilliseconds_; }

 private:
  // An offscreen picture the world is drawn into before it goes to the window.
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int samples = 0, width = 0, height = 0;
    bool colorTexture = false;  // the colour is a texture to draw from, not a renderbuffer
    bool ok = false;
  };
  RenderSystem() = default;
  // Makes `t` `width` x `height` with `samples` per pixel (0: one), its colour a texture when
  // `colorTexture`; false when the driver cannot, with one warning naming `what`.
  bool Setup(Target& t, int samples, int width, int height, const char* what, bool colorTexture = false);
  // Draws `picture_`'s colour into the bound framebuffer with its edges smoothed.
  void SmoothEdges(int width, int height);
  static void Free(Target& t);

  GlslDialect dialect_ = GlslDialect::Desktop330;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<ShaderProgram> edges_;
  GLuint emptyVao_ = 0;
  int width_ = 1280, height_ = 720;
  Target multisample_, scaled_;
  Target picture_;  // the world before its edges are smoothed
  double cpuMilliseconds_ = 0;
};

}  // namespace eng
