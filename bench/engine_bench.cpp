// Frame costs of the engine core: many per-frame components, many waiting routines.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Time.hpp"

namespace {

constexpr int kCount = 10000;

// A per-frame component that turns its object, as a wheel or a pickup does.
class Spinner : public eng::Component {
 public:
  void Update() override { transform().SetLocalEulerAngles({0, angle += 90 * eng::Time::deltaTime(), 0}); }
  float angle = 0;
};

// A per-frame component that does almost nothing: the engine's own cost per component.
class Counter : public eng::Component {
 public:
  void Update() override { ++frames; }
  long frames = 0;
};

class Waiter : public eng::Component {};

eng::Routine WaitLong() { co_await eng::WaitForSeconds(1e6f); }
eng::Routine WaitNever(const bool* flag) { co_await eng::WaitUntil([flag] { return *flag; }); }

// An engine on the game's assets with its data in a folder of its own.
class BenchEngine {
 public:
  BenchEngine()
      : dir_(std::filesystem::temp_directory_path() / ("stuntway-bench-" + std::to_string(::getpid()))) {
    eng::SetDurableWrites(false);
    engine_ = std::make_unique<eng::Engine>(eng::EngineOptions{STUNTWAY_SOURCE_ASSETS, dir_.string(), 0, true});
  }
  ~BenchEngine() {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }
  eng::Engine& engine() { return *engine_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<eng::Engine> engine_;
};

template <class C>
void BM_FrameOfManyObjects(benchmark::State& state) {
  BenchEngine b;
  for (int i = 0; i < kCount; ++i) eng::GameObject::Create("object")->AddComponent<C>();
  b.engine().Frame(1.0f / 60.0f);  // their Start
  for (auto _ : state) b.engine().Frame(1.0f / 60.0f);
  state.counters["objects"] = kCount;
}
BENCHMARK(BM_FrameOfManyObjects<Spinner>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameOfManyObjects<Counter>)->Unit(benchmark::kMillisecond);

void BM_FrameOfManyWaitingRoutines(benchmark::State& state) {
  BenchEngine b;
  static bool never = false;
  auto* owner = eng::GameObject::Create("waiters")->AddComponent<Waiter>();
  for (int i = 0; i < kCount / 2; ++i) {
    owner->StartCoroutine(WaitLong());
    owner->StartCoroutine(WaitNever(&never));
  }
  b.engine().Frame(1.0f / 60.0f);
  for (auto _ : state) b.engine().Frame(1.0f / 60.0f);
  state.counters["routines"] = kCount;
}
BENCHMARK(BM_FrameOfManyWaitingRoutines)->Unit(benchmark::kMillisecond);

}  // namespace
