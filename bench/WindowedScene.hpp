#pragma once
// A game scene drawn at the window's size in a real window (run under xvfb-run on a machine
// without a display), with computer-driven cars added: what the windowed benchmarks draw.
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/window/Window.hpp"

namespace bench {

class WindowedScene {
 public:
  // `name` keeps the data folders of different benchmarks apart.
  explicit WindowedScene(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() /
             ("stuntway-" + name + "-bench-" + std::to_string(::getpid()))) {}
  ~WindowedScene() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }

  // False (with the reason) when there is no display, no OpenGL or the scene does not load.
  bool Open(const std::string& scene, std::string& error) {
    eng::Window::Failure failure;
    eng::WindowOptions wo;
    wo.vsync = false;
    window_ = eng::Window::Open(wo, failure, error);
    if (!window_) return false;
    eng::SetDurableWrites(false);
    engine_ = std::make_unique<eng::Engine>(eng::EngineOptions{STUNTWAY_SOURCE_ASSETS, dir_.string(), 0, false});
    if (!engine_->LoadFirstScene(scene)) {
      error = "the " + scene + " scene does not load";
      return false;
    }
    auto render = eng::RenderSystem::Create(eng::GlslDialect::Desktop330, error);
    if (!render) return false;
    render_ = engine_->AddSubsystem(std::move(render));
    render_->SetScreenSize(window_->width(), window_->height());
    return true;
  }

  // A computer-driven car of the template, placed at `at`.
  bool AddOpponent(const std::string& carTemplate, eng::Vec3 at, std::string& error) {
    eng::GameObject* car = eng::Layout::Instantiate(carTemplate, at, eng::Quat::Identity());
    if (!car) {
      error = "a car template does not load";
      return false;
    }
    car->tag = "Enemy";
    car->AddComponent<eng::AIDriver>();
    return true;
  }

  // One whole frame: the game's frame with its drawing, finished by the driver, and shown.
  void Frame() {
    engine_->Frame(1.0f / 60.0f);
    glFinish();
    window_->Swap();
  }
  eng::RenderSystem& render() { return *render_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::Engine> engine_;
  eng::RenderSystem* render_ = nullptr;
};

}  // namespace bench
