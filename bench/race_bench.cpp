// One ranking pass of the race's rank manager over 20 racers on a dense waypoint path (one
// waypoint every 12 m over 2.4 km), the racers spread along it; a car moves between two passes,
// as in a race.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/vehicle/WaypointPath.hpp"
#include "state/GameManager.hpp"
#include "track/RankManager.hpp"
#include "track/VehicleStats.hpp"

namespace {

void BM_RankTwentyRacers(benchmark::State& state) {
  eng::Log::SetStderr(false);
  auto dir = std::filesystem::temp_directory_path() / ("stuntway-bench-race-" + std::to_string(::getpid()));
  auto engine = std::make_unique<eng::Engine>(eng::EngineOptions{STUNTWAY_SOURCE_ASSETS, dir.string(), 0, true});
  const GameMode savedMode = GameManager::Instance().currentGameMode;
  GameManager::Instance().currentGameMode = GameMode::MULTIPLAYER;
  auto* path = eng::GameObject::Create("Waypoints");
  for (int i = 0; i < 200; ++i)
    eng::GameObject::Create("W", &path->transform())->transform().SetLocalPosition({0, 0, 12.0f * i});
  path->AddComponent<eng::WaypointPath>()->closed = false;
  eng::GameObject* car = nullptr;
  for (int i = 0; i < 20; ++i) {
    car = eng::GameObject::Create("Racer");
    car->transform().SetPosition({500, 0, 0});  // off the path: the racers keep the waypoints given
    car->AddComponent<VehicleStats>()->currentWaypoint = (i * 37) % 190;
  }
  auto* ranking = eng::GameObject::Create("RankManager")->AddComponent<RankManager>();
  engine->RunFrames(10, 0.02f);  // the racers are collected
  if (ranking->racers.size() != 20) state.SkipWithError("the racers were not collected");
  float x = 500;
  for (auto _ : state) {
    car->transform().SetPosition({x += 0.01f, 0, 0});
    ranking->UpdateRanks();
    benchmark::DoNotOptimize(ranking->_racers.data());
  }
  engine.reset();
  GameManager::Instance().currentGameMode = savedMode;
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RankTwentyRacers)->Unit(benchmark::kMicrosecond);

}  // namespace
