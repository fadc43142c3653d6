// The gameplay scene, headless: loading it with all its levels as the level screen does
// (asynchronously) up to the first frame the player drives in, and a frame of a level in play
// (HUD, physics, triggers, the bot at the wheel).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Time.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "state/GameManager.hpp"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class GameplayEngine {
 public:
  GameplayEngine()
      : dir_(std::filesystem::temp_directory_path() / ("stuntway-bench-play-" + std::to_string(::getpid()))) {
    eng::SetDurableWrites(false);
    eng::Log::SetStderr(false);
    engine_ = std::make_unique<eng::Engine>(eng::EngineOptions{STUNTWAY_SOURCE_ASSETS, dir_.string(), 0, true});
  }
  ~GameplayEngine() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  eng::Engine& engine() { return *engine_; }

  // Chooses career level `level` as the level screen would.
  static void Choose(int level) {
    GameManager::Instance() = GameManager();
    GameManager::Instance().CurrentLevel = level;
    Kivo_GameController::FirstGamePlay = false;
  }

  static Kivo_GameController* Controller() {
    for (eng::Component* c : eng::Engine::Get().AllComponents())
      if (auto* k = dynamic_cast<Kivo_GameController*>(c); k && k->alive() && k->player) return k;
    return nullptr;
  }

  // Loads the gameplay scene asynchronously and runs frames up to the first one with the car on
  // the road under the player's control; false when it never comes.
  bool LoadToFirstDrivingFrame() {
    auto load = eng::SceneManager::LoadSceneAsync("GamePlay");
    for (int i = 0; i < 600; ++i) {
      engine_->Frame(kFrame);
      if (load && load->isDone && Controller()) {
        engine_->Frame(kFrame);  // the car's first physics step
        return true;
      }
    }
    return false;
  }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_;
};

double Milliseconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void BM_GameplaySceneLoadToFirstDrivingFrame(benchmark::State& state) {
  // The first load in a process reads and parses every file; later ones find them parsed.
  double coldMs = 0;
  {
    GameplayEngine g;
    GameplayEngine::Choose(1);
    auto start = std::chrono::steady_clock::now();
    if (!g.LoadToFirstDrivingFrame()) state.SkipWithError("the gameplay scene never reached a driving frame");
    coldMs = Milliseconds(std::chrono::steady_clock::now() - start);
  }
  for (auto _ : state) {
    GameplayEngine g;
    GameplayEngine::Choose(1);
    auto start = std::chrono::steady_clock::now();
    if (!g.LoadToFirstDrivingFrame()) state.SkipWithError("the gameplay scene never reached a driving frame");
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["first_load_ms"] = coldMs;
}
BENCHMARK(BM_GameplaySceneLoadToFirstDrivingFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of career level `range(0)` with the bot driving; the level starts again whenever
// it has ended, so that every timed frame is one of a level in play.
void BM_GameplayFrameInPlay(benchmark::State& state) {
  GameplayEngine g;
  int level = int(state.range(0));
  auto start = [&] {
    GameplayEngine::Choose(level);
    if (!g.LoadToFirstDrivingFrame()) return false;
    eng::AIDriver::AttachBot();
    g.engine().RunFrames(30, kFrame);
    return true;
  };
  if (!start()) state.SkipWithError("the level did not start");
  long frames = 0;
  for (auto _ : state) {
    g.engine().Frame(kFrame);
    ++frames;
    if (!GameManager::Instance().GameStatus.empty()) {
      state.PauseTiming();
      if (!start()) state.SkipWithError("the level did not start again");
      state.ResumeTiming();
    }
  }
  state.counters["frames"] = double(frames);
}
BENCHMARK(BM_GameplayFrameInPlay)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
