// Frame cost of the daily-reward calendar while its network clock keeps silent, against the
// same scene once the clock has failed (nothing outstanding): the fetch must cost next to
// nothing per frame and never hold a frame up. "p999_ms" and "max_ms" are the 99.9th percentile
// and the longest of the single frames (the longest also catches the machine's own hiccups:
// compare it with the idle case's).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/net/WebClient.hpp"
#include "services/CloudClockBuilder.hpp"
#include "../tests/support/WorldClockServer.hpp"

namespace {

// The calendar's scene in an engine of its own, asking `clockUrl`.
class CalendarScene {
 public:
  explicit CalendarScene(const std::string& clockUrl)
      : dir_(std::filesystem::temp_directory_path() / ("stuntway-daily-bench-" + std::to_string(::getpid()))) {
    eng::SetDurableWrites(false);
    CloudClockBuilder::Reset();
    CloudClockBuilder::SetCommandLineClocks({CloudClock{"bench", clockUrl}});
    engine_ = std::make_unique<eng::Engine>(eng::EngineOptions{STUNTWAY_SOURCE_ASSETS, dir_.string(), 0, true});
    eng::WebClient::Get().limits.connectTimeout = 3600;
    eng::WebClient::Get().limits.totalTimeout = 3600;
    engine_->LoadFirstScene("DailyRewards");
  }
  ~CalendarScene() {
    engine_.reset();
    CloudClockBuilder::SetCommandLineClocks({});
    CloudClockBuilder::Reset();
    std::filesystem::remove_all(dir_);
  }
  eng::Engine& engine() { return *engine_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_;
};

constexpr int kFrames = 200000;

void Frames(benchmark::State& state, CalendarScene& scene) {
  std::vector<double> ms;
  ms.reserve(kFrames);
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.engine().Frame(1.0f / 60.0f);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p999_ms"] = ms[ms.size() * 999 / 1000];
  state.counters["max_ms"] = ms.back();
}

void BM_CalendarFrameAfterTheClockFailed(benchmark::State& state) {
  test::WorldClockServer server;
  server.Stop();  // refused at once: three attempts, then nothing outstanding
  CalendarScene scene(server.url());
  for (int i = 0; i < 500 && CloudClockBuilder::currentState != CloudClockState::FailedToInitialize; ++i) {
    scene.engine().Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (CloudClockBuilder::currentState != CloudClockState::FailedToInitialize) state.SkipWithError("the clock did not fail");
  Frames(state, scene);
}
BENCHMARK(BM_CalendarFrameAfterTheClockFailed)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

void BM_CalendarFrameWhileTheClockIsSilent(benchmark::State& state) {
  test::WorldClockServer server;
  server.Answer(test::WorldClockServer::Mode::Silent);
  CalendarScene scene(server.url());
  for (int i = 0; i < 500 && server.requests() == 0; ++i) {
    scene.engine().Frame(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (server.requests() == 0) state.SkipWithError("the request never reached the server");
  Frames(state, scene);
  if (CloudClockBuilder::currentState != CloudClockState::Initializing) state.SkipWithError("the fetch ended");
}
BENCHMARK(BM_CalendarFrameWhileTheClockIsSilent)->Unit(benchmark::kMicrosecond)->Iterations(kFrames);

}  // namespace
