#pragma once
// The drawing subsystem of a windowed run: after each frame's late update it draws the world
// (SceneRenderer) into the window, anti-aliased at quality levels that ask for it, and the UI
// on top (UiRenderer). Headless runs have no RenderSystem.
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
  RenderSystem() = default;
  void SetupMultisample(int samples);

  GlslDialect dialect_ = GlslDialect::Desktop330;
  std::unique_ptr<GpuCache> cache_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  int width_ = 1280, height_ = 720;
  GLuint msFbo_ = 0, msColor_ = 0, msDepth_ = 0;
  int msSamples_ = 0, msWidth_ = 0, msHeight_ = 0;
  double cpuMilliseconds_ = 0;
};

}  // namespace eng
