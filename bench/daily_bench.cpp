// Frame cost of the daily-reward calendar while its network clock keeps silent, against the
// same scene once the clock has failed (nothing outstanding): the fetch must cost next to
// nothing per frame and never hold a frame up. "max_ms" is the longest single frame seen.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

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

void Frames(benchmark::State& state, CalendarScene& scene) {
  double longest = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    scene.engine().Frame(1.0f / 60.0f);
    longest = std::max(longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  state.counters["max_ms"] = longest;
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
BENCHMARK(BM_CalendarFrameAfterTheClockFailed)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_CalendarFrameWhileTheClockIsSilent)->Unit(benchmark::kMicrosecond);

}  // namespace
