#pragma once
// The daily-reward window: one tile per day, the claim and close buttons, the countdown to the
// next gift, the panel that shows a claimed gift (and pays it), and the test controls when
// `isDebug`. Hidden until the calendar's time base is ready (and its own scene is showing, since
// the window survives scene loads); it stays hidden when that fails.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "services/DailyRewardUI.hpp"
#include "services/DailyRewards.hpp"

class DailyRewardsInterface : public eng::Component {
 public:
  eng::Ref<eng::GameObject> canvas;
  std::string dailyRewardPrefab = "templates/daily/DayTile.json";  // the day tile, copied once per day
  bool isDebug = false;
  eng::Ref<eng::GameObject> panelDebug;
  eng::Ref<eng::Button> buttonAdvanceDay;
  eng::Ref<eng::Button> buttonAdvanceHour;
  eng::Ref<eng::Button> buttonReset;
  eng::Ref<eng::Button> buttonReloadScene;
  eng::Ref<eng::GameObject> panelReward;
  eng::Ref<eng::Text> textReward;
  eng::Ref<eng::Image> imageReward;
  eng::Ref<eng::Button> buttonCloseReward;
  eng::Ref<eng::Button> buttonClaim;
  eng::Ref<eng::Button> buttonClose;
  eng::Ref<eng::Button> DoubleRewardClaim;
  eng::Ref<eng::Button> buttonCloseWindow;
  eng::Ref<eng::Text> textTimeDue;
  eng::Ref<eng::GameObject> dailyRewardsGroup;
  eng::Ref<eng::ScrollRect> scrollRect;

  bool readyToClaim = false;
  std::vector<eng::Ref<DailyRewardUI>> dailyRewardsUI;
  eng::Ref<DailyRewards> dailyRewards;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  // Claims with double coins (the double-reward video's completion).
  void RewardedVideoCompleted();
  // Refreshes tiles, buttons and the badge.
  void UpdateUI();
  // Plays a rewarded video whose reward calls RewardedVideoCompleted (the double-reward button).
  void ShowDoubleRewardVideo();

  void OnClaimPrize(int day);
  void OnInitialize(bool error, std::string message);

 private:
  void Show(eng::Component* c, bool on);
  void Show(eng::GameObject* g, bool on);
  void ScrollToReward();
  eng::Routine ScrollWhenLaidOut();
  void CheckCountdown();
  eng::Routine Countdown();
  // Shows the window once the scene it was placed in is active.
  eng::Routine OpenAtHome();
  void Wire(eng::Button* button, std::function<void()> action);
  void DisarmVideo();

  std::string homeScene_;  // the scene the window was placed in
  int claimSubscription_ = 0, initSubscription_ = 0, videoSubscription_ = 0;
  int rewardSubscription_ = 0, hiddenSubscription_ = 0;
};
