// Saving the progress file, as every save point does, without the disk: the file goes to a
// memory file system (/dev/shm) where there is one, and no flush is waited for.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/Engine.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {

// A full record: twenty cars, five environments, every best time set.
struct SaveFixture {
  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;

  SaveFixture() {
    std::error_code ec;
    auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                               : std::filesystem::temp_directory_path();
    dir = base / "stuntway-bench-save";
    std::filesystem::create_directories(dir);
    eng::EngineOptions o;
    o.assetsDir = STUNTWAY_SOURCE_ASSETS;
    o.dataDir = dir.string();
    engine = std::make_unique<eng::Engine>(o);
    eng::Log::SetStderr(false);
    eng::SetDurableWrites(false);
    SaveData::Instance = std::make_shared<SaveData>();
    auto& s = *SaveData::Instance;
    s.players = std::make_shared<std::vector<PlayerSaveableAttributes>>(20, PlayerSaveableAttributes{"Car", true});
    s.environments =
        std::make_shared<std::vector<EnvironmentSaveableAttributes>>(5, EnvironmentSaveableAttributes{"SUNNY", true});
    for (size_t i = 0; i < s.careerLevelBestTime->size(); ++i) (*s.careerLevelBestTime)[i] = 30.0f + float(i) * 0.37f;
  }
  ~SaveFixture() {
    engine.reset();
    eng::Log::SetStderr(true);
    std::filesystem::remove_all(dir);
  }
};

void SaveProgress(benchmark::State& state) {
  SaveFixture f;
  for (auto _ : state) Kivo_SaveLoad::SaveProgress();
}
BENCHMARK(SaveProgress)->Unit(benchmark::kMicrosecond);

// The game's own share of a save: the canonical text and its digest, then the file text.
void SaveWithoutTheFile(benchmark::State& state) {
  SaveFixture f;
  for (auto _ : state) {
    SaveData::Instance->hashOfSaveData = Kivo_SaveLoad::HashGenerator(Kivo_SaveLoad::SaveObjectJSON());
    benchmark::DoNotOptimize(Kivo_SaveLoad::ToJson(*SaveData::Instance));
  }
}
BENCHMARK(SaveWithoutTheFile)->Unit(benchmark::kMicrosecond);

}  // namespace
