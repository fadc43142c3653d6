#pragma once
// The car showroom: one car of the catalogue at a time on the turntable, with its name, three
// rating bars and lock; buying with coins, unlocking by a rewarded video, cars waiting for a
// career level; and the four mode buttons that leave for the next scene with the shown car.
// It keeps the saved car list in step with its catalogue.
#include <memory>
#include <string>
#include <vector>

#include "menus/CameraRotate.hpp"
#include "menus/PlayerAttributes.hpp"
#include "menus/Selection_Elements.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/SceneManager.hpp"
#include "state/SharedEnums.hpp"

class Kivo_PlayerSelection : public eng::Component {
 public:
  Scenes PreviousScene = Scenes::MainMenu;
  Scenes NextScene = Scenes::LevelSelection;
  Selection_Elements Selection_UI;
  std::vector<PlayerAttributes> Players;
  eng::Ref<eng::Transform> vehicleDropPosition;
  eng::Ref<eng::GameObject> UnlockAllPlayersBtn;
  bool LoadingSequence = false;  // a scene change first asks for an interstitial and waits 3 s

  int current = 0;
  std::shared_ptr<eng::AsyncOperation> async;
  eng::Ref<CameraRotate> orbitCamera;

  void Start() override;
  void Update() override;

  void Previous();
  void Next();
  void BuyCurrentPlayerWithCashPrice();
  void UnlockCyberTruckOnRewardedVideoComplete();
  void UnlockAllPlayers();
  void PlayCareerMode();
  void PlayMultiplayerMode();
  void PlayTimeTrial();
  void PlayFreeMode();
  void BackBtn();
  void ShowInitAd();
  void UpdateUI();

 private:
  // The saved car list, rebuilt from the catalogue's names and locks.
  void StorePlayers();
  void LeaveFor(const std::string& scene);
  // The buy button stays pressable (pressing says why it cannot buy), but while the coins held
  // do not reach the price it shows its "NotEnoughCoins" child and the price in red. Coins can
  // arrive while the screen is open (the coins offer), so every frame checks.
  void ShowAffordability();
  eng::Text* PriceText() const;
  bool shortOfCoins_ = false;
  eng::Color priceColor_{1, 1, 1, 1};  // the price's authored colour
  eng::Routine ChangeScene(std::string scene);
};
