// The level controller's rewards: the stars caught on the way, the coins a win pays and shows
// counting up on the results panel, the doubled reward, and the raised progress.
#include "gameplay/Kivo_GameController.hpp"
#include "gameplay/StarDisplay.hpp"
#include "menus/DelayedCounter.hpp"
#include "menus/Helper.hpp"
#include "platform/engine/Log.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

void Kivo_GameController::OnStarCatched() {
  ++starsCatched;
}

// Works out the coins without paying them. Career multiplies by stars, so a coinsReward of 50 with
// 3 stars gives 150 and no stars give 0; multiplayer pays a flat sum and free mode 100 a star. A
// missing level entry gives 0.
int Kivo_GameController::RewardOfMode() {
  switch (GameManager::Instance().currentGameMode) {
    case GameMode::CAREER: {
      Level_Data* level = LevelEntry(Levels);
      return level ? level->coinsReward * starsCatched : 0;
    }
    case GameMode::MULTIPLAYER: {
      Level_Data* race = LevelEntry(multiplayerLevels);
      return race ? race->coinsReward : 0;
    }
    case GameMode::FREE: return starsCatched * 100;
    case GameMode::TIME_TRIAL: return 0;
  }
  return 0;
}

void Kivo_GameController::GiveRewards() {
  SaveData& save = *SaveData::Instance;
  // The balance before payment is kept because the total counts up from it: 200 coins and a reward
  // of 150 run from 200 to 350.
  int b = save.Coins;
  int r = RewardOfMode();
  eng::Log::Info("Reward Availed = " + std::to_string(r));
  GameMode mode = GameManager::Instance().currentGameMode;
  if (mode == GameMode::FREE) {
    if (eng::GameObject* indicator = Game_Elements.freeModeRewardIndicator.get()) {
      if (auto* text = indicator->GetComponentInChildren<eng::Text>(true)) text->text = std::string("+").append(std::to_string(r));
      indicator->SetActive(true);
    }
    save.Coins = b + r;
    // Kept beside the balance so that ReportOutcome can print what this level paid.
    coinsPaid_ += r;
    Kivo_SaveLoad::SaveProgress();
    // Free mode has no results panel to press a button on, so the next level is started from here.
    Invoke("NextLevel", 2);
    return;
  }
  eng::GameObject* panel =
      (mode == GameMode::MULTIPLAYER ? Game_Elements.multiplayerLevelComplete : Game_Elements.careerLevelComplete).get();
  if (panel) {
    if (auto* stars = panel->GetComponentInChildren<StarDisplay>(true)) stars->ShowStars(starsCatched);
    if (eng::GameObject* reward = Helper::FindChild(panel, "RewardValue"))
      if (auto* counter = reward->GetComponentInChildren<DelayedCounter>(true)) counter->StartCounting(1, r);
    if (eng::GameObject* total = Helper::FindChild(panel, "TotalCoinsValue"); total && total->activeInHierarchy())
      if (auto* counter = total->GetComponentInChildren<DelayedCounter>(true)) counter->StartCounting(b, b + r);
  }
  save.Coins = b + r;
  coinsPaid_ += r;
  Kivo_SaveLoad::SaveProgress();
}

// Pays the career reward once more, on top of what GiveRewards paid. With 50 coins and 3 stars, d
// is 150: the balance grows by another 150 and the panel shows 2 * d, 300.
void Kivo_GameController::GiveDoubleRewardForCurrentLevel() {
  Level_Data* level = LevelEntry(Levels);
  int d = level ? level->coinsReward * starsCatched : 0;
  SaveData& save = *SaveData::Instance;
  save.Coins += d;
  coinsPaid_ += d;
  Kivo_SaveLoad::SaveProgress();
  eng::GameObject* panel = Game_Elements.careerLevelComplete.get();
  if (!panel) return;
  auto setText = [&](const char* name, int value) {
    if (eng::GameObject* g = Helper::FindChild(panel, name)) {
      // A count-up still running would overwrite the doubled figure.
      if (auto* counter = g->GetComponentInChildren<DelayedCounter>(true)) counter->StopAllCoroutines();
      if (auto* text = g->GetComponentInChildren<eng::Text>(true)) text->text = std::to_string(value);
    }
  };
  setText("RewardValue", 2 * d);
  setText("TotalCoinsValue", save.Coins);
}

// Progress rises only when the level just won is the one it stands at: with progress 5, winning
// level 5 makes it 6, while replaying level 3 changes and saves nothing. Free mode and time trial
// leave it alone.
void Kivo_GameController::UpdateLevel() {
  SaveData& save = *SaveData::Instance;
  switch (GameManager::Instance().currentGameMode) {
    case GameMode::CAREER:
      if (currentLevel == save.CareerModeLevel) {
        save.CareerModeLevel = currentLevel + 1;
        Kivo_SaveLoad::SaveProgress();
      }
      break;
    case GameMode::MULTIPLAYER:
      if (currentLevel == save.MultiplayerModeLevel) {
        save.MultiplayerModeLevel = currentLevel + 1;
        Kivo_SaveLoad::SaveProgress();
      }
      break;
    default: break;
  }
}
