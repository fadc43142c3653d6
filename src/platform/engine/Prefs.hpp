#pragma once
// The preferences store: small typed settings and flags under string keys, kept in one file
// ("prefs.json" in the configuration directory). Changes are written at the end of the frame
// they happen in (and on Save), so a crash loses at most that frame.
#include <string>

namespace eng {

class Prefs {
 public:
  static void SetInt(const std::string& key, int value);
  static void SetFloat(const std::string& key, float value);
  static void SetString(const std::string& key, const std::string& value);
  // The stored value, or `fallback` when the key is missing or holds another type.
  static int GetInt(const std::string& key, int fallback = 0);
  static float GetFloat(const std::string& key, float fallback = 0.0f);
  static std::string GetString(const std::string& key, const std::string& fallback = "");
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes pending changes now.
  static void Save();

  // Reads the store from `path` (a damaged file is logged and read as empty) and writes it there.
  static void Open(const std::string& path);
  // Writes if anything changed since the last write; the engine calls this each frame.
  static void SaveIfChanged();
};

}  // namespace eng
