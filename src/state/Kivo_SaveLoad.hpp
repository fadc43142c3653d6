#pragma once
// Writes SaveData::Instance to "SavedGame.json" in the persistent data directory and reads it
// back. The file carries a SHA-256 digest of its canonical text; a file that fails the check
// (or cannot be read as a progress record at all) resets the progress to a new game.
#include <memory>
#include <string>

class SaveData;

class Kivo_SaveLoad {
 public:
  static void SaveProgress();
  static void LoadProgress();
  static void DeleteProgress();
  // A copy of SaveData::Instance with an empty digest, sharing its lists.
  static std::shared_ptr<SaveData> SaveObjectCreator();
  // The canonical text: the pretty-printed copy without its digest.
  static std::string SaveObjectJSON();
  static std::string HashGenerator(const std::string& saveContent);
  static std::string GetSavePath();

  // The pretty-printed text of a record; the file format.
  static std::string ToJson(const SaveData& record);
};
