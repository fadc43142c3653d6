// The start-up and menu scenes, headless: how long each takes to load as the menus load it
// (asynchronously, from the request to its first frame with its components started; the layouts
// already read once, as on every visit after the first: bench/menus_load_run.sh times the first
// load in a fresh process), and what one frame of an open menu costs in processor time.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/SceneManager.hpp"
#include "state/GameManager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
const char* const kScenes[] = {"Consent", "SplashScreen", "MainMenu", "PlayerSelection", "Cars", "LevelSelection"};

class MenuEngine {
 public:
  MenuEngine()
      : dir_(std::filesystem::temp_directory_path() / ("stuntway-bench-menus-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(dir_);
    eng::SetDurableWrites(false);
    eng::Log::SetStderr(false);
    engine_ = std::make_unique<eng::Engine>(eng::EngineOptions{STUNTWAY_SOURCE_ASSETS, dir_.string(), 0, true});
    GameManager::Instance() = GameManager();
    // A later visit: the main menu stays, its first-visit window and the language screen were seen.
    Kivo_GameController::FirstGamePlay = false;
    eng::Prefs::SetInt("FIRST_TIME", 1);
    eng::Prefs::SetInt("LANGUAGE_SELECTED", 1);
  }
  ~MenuEngine() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  eng::Engine& engine() { return *engine_; }
  // Frames from asking for the scene to its first frame with its components started.
  bool Load(const char* scene) {
    auto load = eng::SceneManager::LoadSceneAsync(scene);
    for (int i = 0; i < 600 && load; ++i) {
      engine_->Frame(kFrame);
      if (load->isDone) {
        engine_->Frame(kFrame);
        return true;
      }
    }
    return false;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_;
};

void BM_MenuSceneLoad(benchmark::State& state) {
  MenuEngine m;
  const char* scene = kScenes[state.range(0)];
  if (!m.engine().LoadFirstScene("UiLab") || !m.Load(scene)) {
    state.SkipWithError("the scene does not load");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    m.Load("UiLab");
    state.ResumeTiming();
    if (!m.Load(scene)) {
      state.SkipWithError("the scene does not load");
      return;
    }
  }
  state.SetLabel(scene);
}
BENCHMARK(BM_MenuSceneLoad)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// One frame of an open menu, past its opening fade (the showroom's camera circling the car).
void MenuFrame(benchmark::State& state, const char* scene, const char* openWindow) {
  MenuEngine m;
  if (!m.engine().LoadFirstScene(scene)) {
    state.SkipWithError("the scene does not load");
    return;
  }
  m.engine().RunFrames(120, kFrame);
  if (openWindow) {
    bool found = false;
    for (eng::GameObject* g : m.engine().AllObjects())
      if (g->name == openWindow) {
        g->SetActive(true);
        found = true;
      }
    if (!found) {
      state.SkipWithError("the window is not in the scene");
      return;
    }
    m.engine().RunFrames(10, kFrame);
  }
  for (auto _ : state) m.engine().Frame(kFrame);
}
void BM_MenuFrame(benchmark::State& state) {
  MenuFrame(state, kScenes[state.range(0)], nullptr);
  state.SetLabel(kScenes[state.range(0)]);
}
BENCHMARK(BM_MenuFrame)->DenseRange(2, 5)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
void BM_MenuFrameSettingsOpen(benchmark::State& state) { MenuFrame(state, "MainMenu", "SettingsWindow"); }
BENCHMARK(BM_MenuFrameSettingsOpen)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();

}  // namespace
