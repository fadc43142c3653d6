// The gameplay scene holds every level, and a load plays one: the others are left out of the
// build (neither read nor built), which saves most of a start-up's work. The level is known
// before the load once it has been chosen (the menus or the command line); the first gameplay
// since start-up picks it from the progress while it loads, so that load builds them all.
#include <algorithm>
#include <set>
#include <string>

#include "gameplay/Kivo_GameController.hpp"
#include "platform/engine/Layout.hpp"
#include "state/GameManager.hpp"

namespace {

using nlohmann::json;

// "#id" of a level entry's object; empty for anything else.
std::string LevelId(const json& entry) {
  if (!entry.is_object() || !entry.contains("LevelObject") || !entry["LevelObject"].is_string()) return {};
  std::string ref = entry["LevelObject"].get<std::string>();
  if (ref.size() < 2 || ref[0] != '#' || ref.find('/') != std::string::npos) return {};
  return ref.substr(1);
}

std::set<std::string> UnplayedLevels(const std::string&, const json& doc) {
  if (Kivo_GameController::FirstGamePlay) return {};
  const GameManager& gm = GameManager::Instance();
  for (const json& object : doc["objects"]) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) continue;
    for (const json& c : object["components"]) {
      if (!c.is_object() || c.value("type", "") != "Kivo_GameController") continue;
      const char* played = gm.currentGameMode == GameMode::MULTIPLAYER ? "multiplayerLevels" : "Levels";
      if (!c.contains(played) || !c[played].is_array() || c[played].empty()) return {};
      // The controller plays the nearest level when the number is past its list.
      size_t n = size_t(std::clamp(gm.CurrentLevel, 1, int(c[played].size())));
      std::string keep = LevelId(c[played][n - 1]);
      if (keep.empty()) return {};
      std::set<std::string> out;
      for (const char* list : {"Levels", "multiplayerLevels"})
        if (c.contains(list) && c[list].is_array())
          for (const json& entry : c[list])
            if (std::string id = LevelId(entry); !id.empty() && id != keep) out.insert(id);
      return out;
    }
  }
  return {};
}

[[maybe_unused]] const bool registered = [] {
  eng::Layout::SetLeaveOut(UnplayedLevels);
  return true;
}();

}  // namespace
