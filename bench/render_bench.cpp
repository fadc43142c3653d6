// Drawing the test track with eight cars at 1280 x 720 in a real window (run it under
// xvfb-run on a machine without a display): whole frames per second, the processor's share of
// culling and draw submission, and the process's peak memory.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "PeakMemory.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/window/Window.hpp"

namespace {

class TrackScene {
 public:
  // False (with the reason) when there is no display or no OpenGL.
  bool Open(std::string& error) {
    eng::Log::SetStderrLevel(eng::LogLevel::Warning);
    eng::Window::Failure failure;
    eng::WindowOptions wo;
    wo.vsync = false;
    window_ = eng::Window::Open(wo, failure, error);
    if (!window_) return false;
    eng::SetDurableWrites(false);
    engine_ = std::make_unique<eng::Engine>(eng::EngineOptions{STUNTWAY_SOURCE_ASSETS, dir_.string(), 0, false});
    if (!engine_->LoadFirstScene("TestTrack")) {
      error = "the TestTrack scene does not load";
      return false;
    }
    // Seven computer-driven cars ahead of the player's, in pairs on the start straight.
    for (int i = 1; i < 8; ++i) {
      eng::Vec3 at{i == 7 ? 0.0f : (i % 2 ? -2.5f : 2.5f), 0.6f, 20.0f + 7.0f * float((i + 1) / 2)};
      eng::GameObject* car = eng::Layout::Instantiate(i % 2 ? "templates/cars/Brute.json" : "templates/cars/Falcon.json",
                                                       at, eng::Quat::Identity());
      if (!car) {
        error = "a car template does not load";
        return false;
      }
      car->tag = "Enemy";
      car->AddComponent<eng::AIDriver>();
    }
    auto render = eng::RenderSystem::Create(eng::GlslDialect::Desktop330, error);
    if (!render) return false;
    render_ = engine_->AddSubsystem(std::move(render));
    render_->SetScreenSize(window_->width(), window_->height());
    return true;
  }
  ~TrackScene() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  // One whole frame: the game's frame with its drawing, finished by the driver, and shown.
  void Frame() {
    engine_->Frame(1.0f / 60.0f);
    glFinish();
    window_->Swap();
  }
  eng::RenderSystem& render() { return *render_; }

 private:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("stuntway-render-bench-" + std::to_string(::getpid()));
  std::unique_ptr<eng::Window> window_;
  std::unique_ptr<eng::Engine> engine_;
  eng::RenderSystem* render_ = nullptr;
};

void BM_TestTrackEightCars(benchmark::State& state) {
  TrackScene scene;
  std::string error;
  if (!scene.Open(error)) {
    state.SkipWithError(("needs a display with OpenGL 3.3 (run under xvfb-run): " + error).c_str());
    return;
  }
  eng::QualitySettings::SetQualityLevel(int(state.range(0)));
  for (int i = 0; i < 60; ++i) scene.Frame();  // shaders, uploads, the cars settling
  double cull = 0, submit = 0, drawn = 0, drawCalls = 0;
  for (auto _ : state) {
    scene.Frame();
    const eng::SceneStats& s = scene.render().sceneStats();
    cull += s.cullMilliseconds;
    submit += s.submitMilliseconds;
    drawn += s.drawn;
    drawCalls += s.drawCalls;
  }
  double n = double(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["cull_ms"] = cull / n;
  state.counters["submit_ms"] = submit / n;
  state.counters["meshes_drawn"] = drawn / n;
  state.counters["draw_calls"] = drawCalls / n;
  bench::ReportPeakMemory(state, __func__);
}
BENCHMARK(BM_TestTrackEightCars)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
