/*
 * Loads saved progress over a fresh record, so members absent from the file keep their new-game
 * defaults.
 */
#include "state/SaveDataInit.hpp"

#include "platform/engine/Registry.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

void SaveDataInit::Awake() {
  SaveData::Instance = std::make_shared<SaveData>();
  Kivo_SaveLoad::LoadProgress();
}

ENG_COMPONENT(SaveDataInit) {}
