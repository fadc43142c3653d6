/*
 * Builds progress records in two ways: with new-game values, or from given values for the digest
 * copy.
 */
#include "state/SaveData.hpp"

#include "state/GameManager.hpp"

std::shared_ptr<SaveData> SaveData::Instance;

// The best-time lists start with one zero per level, 100 and 15 with the present totals, while
// players and environments stay null. The clamp to zero matters because a negative total turned
// into size_t would ask for an enormous list.
SaveData::SaveData()
    : careerLevelBestTime(std::make_shared<std::vector<float>>(size_t(std::max(0, GameManager::totalCareerModeLevelsCount)), 0.0f)),
      multiplayerLevelBestTime(
          std::make_shared<std::vector<float>>(size_t(std::max(0, GameManager::totalMutiplayerModeLevelsCount)), 0.0f)) {}

// Moving the list pointers shares the vectors without copying their entries; hashOfSaveData stays
// empty.
SaveData::SaveData(std::string playerName_, int playerAvatarIndex_, Language language_, bool ads, int careerLevels,
                   int multiplayerLevels, int coins, SharedList<PlayerSaveableAttributes> players_,
                   SharedList<EnvironmentSaveableAttributes> envs, SharedList<float> c_levelBestTime,
                   SharedList<float> m_levelBestTime)
    : playerName(std::move(playerName_)),
      playerAvatarIndex(playerAvatarIndex_),
      language(language_),
      RemoveAds(ads),
      CareerModeLevel(careerLevels),
      MultiplayerModeLevel(multiplayerLevels),
      Coins(coins),
      players(std::move(players_)),
      environments(std::move(envs)),
      careerLevelBestTime(std::move(c_levelBestTime)),
      multiplayerLevelBestTime(std::move(m_levelBestTime)) {}
