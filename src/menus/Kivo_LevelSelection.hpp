#pragma once
// The level screen: the numbered level buttons of the mode chosen in the showroom, each with
// the player's best time, open up to the saved progress (or all of them), and the load of the
// gameplay scene for the pressed level. Opening it fixes the level totals of the game.
#include <memory>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "state/SharedEnums.hpp"

class Kivo_LevelSelection : public eng::Component {
 public:
  Scenes PreviousScene = Scenes::PlayerSelection;
  Scenes NextScene = Scenes::GamePlay;
  bool Locked = false;
  int careerModePlayableLevels = 6;
  int multiplayerModePlayableLevels = 6;
  int PlayableLevels = 6;
  eng::Ref<eng::GameObject> UnlockAllLevelsBtn;
  eng::Ref<eng::GameObject> LoadingScreen;
  eng::Ref<eng::GameObject> careerModeLevelsScroller, multiplayerModeLevelsScroller;
  eng::Ref<eng::GameObject> careerModeLevelsPanel, multiplayerModeLevelsPanel;
  eng::Ref<eng::GameObject> LevelsPanel;
  eng::Ref<eng::Image> FillBar;
  eng::Ref<eng::Text> availableCoins;
  eng::Ref<eng::AudioSource> ButtonClick;
  bool LoadingSequence = false;  // a chosen level first registers an ad action and waits 2 s
  std::vector<eng::Ref<eng::Button>> LevelButtons;
  std::shared_ptr<eng::AsyncOperation> async;

  // "MM:SS" of a best time in seconds: minutes within the hour and seconds, two digits each.
  static std::string FormatBestTime(float seconds);

  void Start() override;
  void Update() override;

  void PlayLevel(int level);
  void BackBtn();
  void UnlockAllLevels();
  void ShowInitAd();

 private:
  eng::Routine Open();
  void CollectButtons();
  void LayOutLevels();
  void SetLevelOpen(size_t position, bool open, const std::vector<float>* bestTimes);
  eng::Routine LoadLevel();
  eng::Routine GoBack();
};
