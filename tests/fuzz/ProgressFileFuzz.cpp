// The progress file as the game reads it at start-up.
#include <memory>
#include <string>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {

constexpr const char* kReset = "Save file modification detected, Resetting your progress !";

// Loads the file into a new record, as a scene's start-up does; true when it was reset.
bool Load() {
  SaveData::Instance = std::make_shared<SaveData>();
  eng::LogCapture log;
  Kivo_SaveLoad::LoadProgress();
  return log.Contains(kReset);
}

}  // namespace

STUNTWAY_FUZZ_TARGET(ProgressFile) {
  fuzz::EnsureEngine();
  // A level screen of few levels: a new game's lists are short, and the fuzzer spends its time
  // on the parser rather than on writing zeros.
  GameManager::totalCareerModeLevelsCount = 3;
  GameManager::totalMutiplayerModeLevelsCount = 2;
  const std::string path = Kivo_SaveLoad::GetSavePath();
  const std::string rejected = eng::Paths::Join(eng::Paths::PersistentData(), "SavedGame.rejected.json");
  const std::string input(reinterpret_cast<const char*>(data), size);
  eng::DeleteFile(rejected);
  FUZZ_CHECK(eng::WriteFileAtomic(path, input));

  bool reset = Load();
  // A rejected file is kept byte for byte; an accepted one stays as it was.
  FUZZ_CHECK(eng::ReadFile(reset ? rejected : path) == input);
  const std::string loaded = Kivo_SaveLoad::ToJson(*SaveData::Instance);

  // The next save of what was loaded (or of the new game) verifies and keeps every value.
  Kivo_SaveLoad::SaveProgress();
  FUZZ_CHECK(!Load());
  FUZZ_CHECK(Kivo_SaveLoad::ToJson(*SaveData::Instance) == loaded);
}
