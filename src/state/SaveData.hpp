#pragma once
// The one progress record of the player. Lists are shared with whoever built the record
// (the copy made for the digest shares them), and a record may have no list at all.
#include <memory>
#include <string>
#include <vector>

#include "state/SharedEnums.hpp"

template <class T>
using SharedList = std::shared_ptr<std::vector<T>>;

// Lock state of one car, by position in the car screen's list; the name is informative only.
struct PlayerSaveableAttributes {
  std::string Name;
  bool Locked = false;
};

// Lock state of one environment, by position in the environment screen's list.
struct EnvironmentSaveableAttributes {
  std::string name;  // the EnvironmentEnum member name, informative only
  bool locked = false;
};

class SaveData {
 public:
  // The current record; replaced, never merged.
  static std::shared_ptr<SaveData> Instance;

  // A new game.
  SaveData();
  SaveData(std::string playerName, int playerAvatarIndex, Language language, bool ads, int careerLevels,
           int multiplayerLevels, int coins, SharedList<PlayerSaveableAttributes> players,
           SharedList<EnvironmentSaveableAttributes> envs, SharedList<float> c_levelBestTime,
           SharedList<float> m_levelBestTime);

  // Member order is the order in the file and in the digest text.
  std::string playerName = "(No Name)";
  int playerAvatarIndex = 0;
  Language language = Language::English;
  bool RemoveAds = false;
  int CareerModeLevel = 1;
  int MultiplayerModeLevel = 1;
  int Coins = 0;
  SharedList<PlayerSaveableAttributes> players;
  SharedList<EnvironmentSaveableAttributes> environments;
  SharedList<float> careerLevelBestTime;
  SharedList<float> multiplayerLevelBestTime;
  std::string hashOfSaveData;
};
