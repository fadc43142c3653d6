// The dressed game: a career level in its sunny scenery (ground, trees, rocks, houses, road-side
// props, model-drawn cars, textured track) with six cars, drawn at 1280 x 720 in a real window
// (run under xvfb-run), and the time to read every car and prop model. Run each quality level
// in its own process (bench/look_run.sh does), so peak memory is that level's own.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PeakMemory.hpp"
#include "WindowedScene.hpp"

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/geometry/ModelFile.hpp"
#include "platform/render/QualitySettings.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "state/GameManager.hpp"

namespace {

// Processor time of every thread of the process (the software renderer's included): the work a
// frame costs, which unlike the frame rate hardly depends on how busy the machine is.
double ProcessMilliseconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto ms = [](timeval t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) * 1e-3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// A career level in its sunny scenery with five computer-driven cars of the three families
// ahead of the player's.
bool OpenDressedLevel(bench::WindowedScene& level, std::string& error) {
  eng::Log::SetStderrLevel(eng::LogLevel::Error);
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  GameManager::Instance().CurrentLevel = 1;
  GameManager::Instance().currentSelectedEnvironment = EnvironmentEnum::SUNNY;
  Kivo_GameController::FirstGamePlay = false;
  if (!level.Open("GamePlay", error)) return false;
  for (int i = 0; i < 30; ++i) level.Frame();  // the level shown behind its loading screen
  const char* families[] = {"Falcon", "Brute", "Rally"};
  for (int i = 1; i < 6; ++i) {
    eng::Vec3 at{i % 2 ? -2.5f : 2.5f, 0.6f, 14.0f + 7.0f * float((i + 1) / 2)};
    if (!level.AddOpponent(std::string("templates/cars/") + families[i % 3] + ".json", at, error)) return false;
  }
  eng::AIDriver::AttachBot();
  return true;
}

void BM_DressedLevelSixCars(benchmark::State& state) {
  bench::WindowedScene level("look");
  std::string error;
  if (!OpenDressedLevel(level, error)) {
    state.SkipWithError(("needs a display with OpenGL 3.3 (run under xvfb-run): " + error).c_str());
    return;
  }
  eng::QualitySettings::SetQualityLevel(int(state.range(0)));
  for (int i = 0; i < 60; ++i) level.Frame();  // shaders, uploads, scenery placed
  double cpu = 0, cull = 0, drawn = 0, drawCalls = 0, triangles = 0;
  double processStart = ProcessMilliseconds();
  for (auto _ : state) {
    level.Frame();
    const eng::SceneStats& s = level.render().sceneStats();
    cpu += s.cpuMilliseconds();
    cull += s.cullMilliseconds;
    drawn += s.drawn;
    drawCalls += s.drawCalls;
    triangles += double(s.triangles);
  }
  double n = double(state.iterations());
  state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
  state.counters["all_threads_ms"] = (ProcessMilliseconds() - processStart) / n;
  state.counters["draw_cpu_ms"] = cpu / n;
  state.counters["cull_ms"] = cull / n;
  state.counters["meshes_drawn"] = drawn / n;
  state.counters["draw_calls"] = drawCalls / n;
  state.counters["triangles"] = triangles / n;
  bench::ReportPeakMemory(state, __func__);
}
BENCHMARK(BM_DressedLevelSixCars)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Every car and prop model read from disk and parsed, as a level's first load does.
void BM_LoadAllModels(benchmark::State& state) {
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(STUNTWAY_SOURCE_ASSETS) + "/models"))
    if (e.path().extension() == ".glb") files.push_back(e.path().string());
  long triangles = 0;
  for (auto _ : state) {
    triangles = 0;
    for (const std::string& f : files) {
      std::string error;
      auto m = eng::ModelFile::Parse(eng::ReadFile(f).value_or(""), error);
      if (!m) {
        state.SkipWithError((f + ": " + error).c_str());
        return;
      }
      triangles += m->triangles;
    }
  }
  state.counters["models"] = double(files.size());
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_LoadAllModels)->Unit(benchmark::kMillisecond);

}  // namespace
