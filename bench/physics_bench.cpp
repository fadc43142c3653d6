// Physics and driving on the test track: one step with eight cars, and a whole headless race.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/WaypointPath.hpp"

namespace {

std::unique_ptr<eng::Engine> TrackWithCars(int cars, const std::string& dataDir) {
  eng::Log::SetStderr(false);
  eng::SetDurableWrites(false);
  eng::EngineOptions o;
  o.assetsDir = STUNTWAY_SOURCE_ASSETS;
  o.dataDir = dataDir;
  auto engine = std::make_unique<eng::Engine>(o);
  engine->LoadFirstScene("TestTrack");
  engine->Frame(0.02f);
  eng::Engine::Get().Destroy(eng::GameObject::FindWithTag("Player"));
  eng::WaypointPath* path = eng::WaypointPath::FindInScene();
  std::vector<eng::Transform*> level;  // waypoints on flat ground, not inside the loop
  for (int i = 0; i < path->count(); ++i)
    if (path->Get(i)->up().y > 0.95f) level.push_back(path->Get(i));
  for (int i = 0; i < cars; ++i) {
    // Spread along the path, each on a waypoint facing the next.
    eng::Transform* at = level[size_t(i) * level.size() / size_t(cars)];
    const char* kind = i % 2 ? "templates/cars/Brute.json" : "templates/cars/Falcon.json";
    eng::GameObject* car = eng::Layout::Instantiate(kind, at->position() + eng::Vec3{0, 0.6f, 0}, at->rotation());
    car->AddComponent<eng::AIDriver>();
  }
  return engine;
}

std::string DataDir() {
  auto dir = std::filesystem::temp_directory_path() / "stuntway-physics-bench";
  std::filesystem::create_directories(dir);
  return dir.string();
}

// One engine frame of 0.02 s: one physics step with its vehicle, AI and trigger work.
void BM_PhysicsStepEightCars(benchmark::State& state) {
  auto engine = TrackWithCars(8, DataDir());
  engine->RunFrames(250, 0.02f);  // under way, spread over the track
  for (auto _ : state) engine->Frame(0.02f);
}
BENCHMARK(BM_PhysicsStepEightCars)->Unit(benchmark::kMillisecond);

// Four AI cars racing for 600 simulated seconds at 60 frames a second, start-up included.
void BM_HeadlessRaceFourCars(benchmark::State& state) {
  std::string dir = DataDir();
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    auto engine = TrackWithCars(4, dir);
    engine->RunFrames(600 * 60, 1.0f / 60);
    engine.reset();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["times_real_time"] = 600 / seconds;
  }
}
// One race is one sample; five of them give the median and the spread (standard deviation,
// its share of the mean, and the slowest and fastest).
BENCHMARK(BM_HeadlessRaceFourCars)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

}  // namespace
