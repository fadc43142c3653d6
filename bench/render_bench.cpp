// Drawing the test track with eight cars at 1280 x 720 in a real window (run it under
// xvfb-run on a machine without a display): whole frames per second, the processor's share of
// culling and draw submission, and the process's peak memory.
#include <benchmark/benchmark.h>

#include <string>

#include "PeakMemory.hpp"
#include "WindowedScene.hpp"

#include "platform/engine/Log.hpp"
#include "platform/render/QualitySettings.hpp"

namespace {

// The test track with seven computer-driven cars ahead of the player's, in pairs on the start
// straight.
bool OpenTrackScene(bench::WindowedScene& scene, std::string& error) {
  eng::Log::SetStderrLevel(eng::LogLevel::Warning);
  if (!scene.Open("TestTrack", error)) return false;
  for (int i = 1; i < 8; ++i) {
    eng::Vec3 at{i == 7 ? 0.0f : (i % 2 ? -2.5f : 2.5f), 0.6f, 20.0f + 7.0f * float((i + 1) / 2)};
    if (!scene.AddOpponent(i % 2 ? "templates/cars/Brute.json" : "templates/cars/Falcon.json", at, error)) return false;
  }
  return true;
}

void BM_TestTrackEightCars(benchmark::State& state) {
  bench::WindowedScene scene("render");
  std::string error;
  if (!OpenTrackScene(scene, error)) {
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
