/*
 * Runs the daily-reward window on top of the DailyRewards component beside it. Start builds a tile
 * per reward and wires the buttons; the calendar's onInitialize then opens the window and starts
 * the per-frame countdown. A claim, by button or by rewarded video, goes through
 * DailyRewards::ClaimPrize, whose onClaimPrize event brings control back to OnClaimPrize to pay
 * the gift. UpdateUI recomputes tiles, buttons, badge and readyToClaim from the calendar, so it
 * follows whatever changes the calendar's state.
 */
#include "services/DailyRewardsInterface.hpp"

#include <algorithm>

#include "ads/Kivo_AdsManager.hpp"
#include "ads/TorviAds.hpp"
#include "platform/engine/CommandLine.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/l10n/Localization.hpp"
#include "services/notificationHandler.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

using eng::Log;
using eng::Prefs;

namespace {

// The receiver code of "RewardedVideo" that routes a rewarded video's reward to this window.
constexpr int kDoubleRewardVideo = 7;

// --daily-claim: headless checks press the claim button as soon as the window offers a day.
bool g_autoClaim = false;
[[maybe_unused]] const bool autoClaimOption = eng::CommandLine::Add(
    {"--daily-claim", "", "press the daily-reward window's claim button as soon as it offers a day",
     [](const std::string&) -> std::string {
       g_autoClaim = true;
       return {};
     }});

// The unlock is recorded twice: as a preference key, and in the saved car list when that list is
// loaded and long enough. The key is written first and in either case, so it holds even when the
// list cannot be updated.
void UnlockCar(int index) {
  Prefs::SetInt("unlockcar" + std::to_string(index), 1);
  SharedList<PlayerSaveableAttributes> players = SaveData::Instance ? SaveData::Instance->players : nullptr;
  if (players && index < int(players->size())) (*players)[size_t(index)].Locked = false;
  else
    Log::Warning("DailyRewards: car " + std::to_string(index) +
                 " is not in the saved car list yet; its unlock key is set for the car screen");
}

}  // namespace

void DailyRewardsInterface::Awake() {
  // Remembered for OpenAtHome, because the active scene may have changed by the time the clock
  // answers.
  homeScene_ = eng::SceneManager::GetActiveScene().name;
  Show(canvas.get(), false);
  dailyRewards = GetComponent<DailyRewards>();
  if (!dailyRewards) Log::Error("DailyRewardsInterface on '" + gameObject().name + "' has no DailyRewards beside it");
}

void DailyRewardsInterface::OnEnable() {
  // Relies on Awake having found the calendar. The handlers capture `this`, so each subscription
  // needs its counterpart in OnDisable, or an event could reach a destroyed window.
  if (DailyRewards* dr = dailyRewards.get()) {
    claimSubscription_ = dr->onClaimPrize.Subscribe([this](int day) { OnClaimPrize(day); });
    initSubscription_ = dr->onInitialize.Subscribe([this](bool error, std::string message) { OnInitialize(error, message); });
  }
  videoSubscription_ = TorviAds::onRewardedVideoAdCompletedEvent.Subscribe([this] { RewardedVideoCompleted(); });
}

void DailyRewardsInterface::OnDisable() {
  if (DailyRewards* dr = dailyRewards.get()) {
    dr->onClaimPrize.Unsubscribe(claimSubscription_);
    dr->onInitialize.Unsubscribe(initSubscription_);
  }
  TorviAds::onRewardedVideoAdCompletedEvent.Unsubscribe(videoSubscription_);
}

void DailyRewardsInterface::Start() {
  DailyRewards* dr = dailyRewards.get();
  if (!dr) return;
  if (eng::GameObject* group = dailyRewardsGroup.get()) {
    for (size_t i = 0; i < dr->rewards.size(); ++i) {
      eng::GameObject* copy = eng::Layout::Instantiate(dailyRewardPrefab, eng::Vec3{}, eng::Quat{}, &group->transform());
      DailyRewardUI* tile = copy ? copy->GetComponent<DailyRewardUI>() : nullptr;
      if (!tile) {
        Log::Error("DailyRewardsInterface: the day tile '" + dailyRewardPrefab + "' has no DailyRewardUI");
        // Every day uses the same prefab, so the remaining days would fail in the same way.
        break;
      }
      // Days count from 1, as in availableReward, where 0 means that nothing can be claimed.
      tile->day = int(i) + 1;
      tile->reward = dr->rewards[i];
      tile->Initialize();
      dailyRewardsUI.push_back(tile);
    }
  } else {
    Log::Error("DailyRewardsInterface: 'dailyRewardsGroup' is not set; the window has no days");
  }

  // ClaimPrize stores the claim and raises the event that pays it; UpdateUI then shows the day as
  // claimed.
  Wire(buttonClaim.get(), [this] {
    dailyRewards->ClaimPrize();
    readyToClaim = false;
    UpdateUI();
  });
  // keepOpen decides whether the calendar stays visible once the gift panel is dismissed.
  Wire(buttonCloseReward.get(), [this] {
    Show(panelReward.get(), false);
    Show(canvas.get(), dailyRewards->keepOpen);
  });
  Wire(buttonClose.get(), [this] { Show(canvas.get(), false); });
  Wire(buttonCloseWindow.get(), [this] { Show(canvas.get(), false); });
  // The offset shifts the calendar's time without touching `now`. It reaches the preferences only
  // with the next claim, so an unclaimed advance is lost on restart.
  Wire(buttonAdvanceDay.get(), [this] {
    dailyRewards->debugTime += std::chrono::hours{24};
    UpdateUI();
  });
  Wire(buttonAdvanceHour.get(), [this] {
    dailyRewards->debugTime += std::chrono::hours{1};
    UpdateUI();
  });
  // With lastRewardTime at its minimum the time left is negative, and with readyToClaim cleared
  // the next CheckCountdown acts on it: it calls UpdateUI, which finds no stored claim and offers
  // day 1.
  Wire(buttonReset.get(), [this] {
    dailyRewards->Reset();
    dailyRewards->debugTime = eng::TimeSpan{0};
    dailyRewards->lastRewardTime = eng::DateTimeMin();
    readyToClaim = false;
  });
  Wire(buttonReloadScene.get(), [] { eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name); });

  Show(buttonClose.get(), false);
  Show(panelDebug.get(), isDebug);
  UpdateUI();
}

// A layout may leave a button unset; its action is then dropped.
void DailyRewardsInterface::Wire(eng::Button* button, std::function<void()> action) {
  if (button) button->onClick.AddListener(std::move(action));
}

void DailyRewardsInterface::Show(eng::Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

void DailyRewardsInterface::Show(eng::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

void DailyRewardsInterface::UpdateUI() {
  DailyRewards* dr = dailyRewards.get();
  if (!dr) return;
  // Must come first: the tiles below are compared with the availableReward and lastReward it
  // computes.
  dr->CheckRewards();
  notificationHandler* badge = notificationHandler::Instance.get();
  if (badge) badge->TotalCollectables = 0;
  bool claimable = false;
  for (auto& ref : dailyRewardsUI) {
    DailyRewardUI* tile = ref.get();
    if (!tile) continue;
    // The available day is tested before the others, since it also lies past lastReward. With
    // lastReward 2 and availableReward 3, days 1 and 2 are claimed, 3 is available and 4 onwards
    // are unavailable. With availableReward 0 no tile matches.
    if (tile->day == dr->availableReward) {
      tile->state = DailyRewardState::UNCLAIMED_AVAILABLE;
      claimable = true;
      if (badge) badge->TotalCollectables = 1;
    } else if (tile->day > dr->lastReward) {
      tile->state = DailyRewardState::UNCLAIMED_UNAVAILABLE;
    } else {
      tile->state = DailyRewardState::CLAIMED;
    }
    tile->Refresh();
  }
  if (badge) badge->UpdateNotifications();
  Show(DoubleRewardClaim.get(), claimable);
  Show(buttonClaim.get(), claimable);
  Show(buttonClose.get(), !claimable);
  if (claimable) {
    ScrollToReward();
    if (eng::Text* t = textTimeDue.get())
      t->text = eng::Localization::GetText("daily_reward/claim_msg", "You can claim your reward!");
  }
  // While this is true CheckCountdown returns at once, so the countdown text does not overwrite
  // the claim message.
  readyToClaim = claimable;
}

void DailyRewardsInterface::OnClaimPrize(int day) {
  DailyRewards* dr = dailyRewards.get();
  Reward gift = dr->GetReward(day);
  Show(panelReward.get(), true);
  if (eng::Image* image = imageReward.get()) image->sprite = gift.sprite;
  std::string pattern = eng::Localization::GetText("daily_reward/reward_info", "You got {0} {1}!");
  Log::Info("Greater");
  // "DoubleReward" is 1 only between a finished video and the claim it triggers; the 2 written at
  // the end of this method uses it up. A gift of 50 is then shown and paid as 100.
  bool doubled = Prefs::GetInt("DoubleReward", 0) == 1;
  int amount = doubled ? gift.reward * 2 : gift.reward;
  std::string shown;
  // An amount below 1 marks a gift known by name, so the unit fills the first placeholder and the
  // second stays empty.
  if (gift.reward >= 1)
    shown = eng::Localization::Format(
        pattern, {std::to_string(amount), eng::Localization::GetText("daily_reward/reward_unit", "Coins")});
  else
    shown = eng::Localization::Format(pattern, {gift.unit, ""});
  if (eng::Text* t = textReward.get()) t->text = shown;
  Log::Info("DAYYYYYYY " + std::to_string(day));
  // Days 7 and 3 unlock a car and add no coins; the other days pay the amount. The choice rests on
  // the day number, not on the rewards list, so reordering that list changes the text and picture
  // but not which day gives a car.
  if (day == 7) {
    UnlockCar(17);
  } else if (day == 3) {
    UnlockCar(2);
  } else {
    Log::Info("Coin is " + std::to_string(amount));
    if (SaveData::Instance) SaveData::Instance->Coins += amount;
  }
  // Called after the coins and the car lock have changed, so that the save can include them.
  Kivo_SaveLoad::SaveProgress();
  Prefs::SetInt("DoubleReward", 2);
}

void DailyRewardsInterface::RewardedVideoCompleted() {
  DailyRewards* dr = dailyRewards.get();
  if (!dr) return;
  // Read before the claim, because ClaimPrize ends in CheckRewards, which sets availableReward to
  // 0 once today's claim is stored.
  bool claimable = dr->isInitialized && dr->availableReward >= 1;
  // Has to be set before ClaimPrize, since OnClaimPrize reads it while paying.
  Prefs::SetInt("DoubleReward", 1);
  dr->ClaimPrize();
  // A video that found nothing to claim must not double the next ordinary claim.
  if (!claimable) Prefs::SetInt("DoubleReward", 2);
  readyToClaim = false;
  UpdateUI();
}

void DailyRewardsInterface::ShowDoubleRewardVideo() {
  Prefs::SetInt("RewardedVideo", kDoubleRewardVideo);
  Kivo_AdsManager::ShowRewardedVideo(0, "Daily Reward");
}

void DailyRewardsInterface::OnInitialize(bool error, std::string) {
  if (error) return;  // the window stays hidden and the countdown never runs
  DailyRewards* dr = dailyRewards.get();
  // The calendar ran CheckRewards before raising this event, so availableReward is already
  // current.
  bool open = dr->keepOpen || dr->availableReward > 0;
  UpdateUI();
  if (open) StartCoroutine(OpenAtHome());
  ScrollToReward();
  // Countdown waits a frame before its first check; this call fills in the remaining time right
  // away.
  CheckCountdown();
  StartCoroutine(Countdown());
  if (g_autoClaim && readyToClaim)
    if (eng::Button* claim = buttonClaim.get()) claim->Press();
}

eng::Routine DailyRewardsInterface::OpenAtHome() {
  // The menu sends a new process's player straight into a level: the window waits for the menu.
  while (!eng::detail::EqualsIgnoreCase(eng::SceneManager::GetActiveScene().name, homeScene_))
    co_await eng::NextFrame{};
  Show(canvas.get(), true);
}

// This routine is what moves the calendar's time forward. TickTime adds the whole frame time at
// each call, so a second Countdown running alongside would make the clock run at double speed.
eng::Routine DailyRewardsInterface::Countdown() {
  for (;;) {
    co_await eng::NextFrame{};
    // Checked after the wait, as the calendar may have been destroyed during the frame.
    if (!dailyRewards) co_return;
    dailyRewards->TickTime();
    CheckCountdown();
  }
}

// Shows the time left, or switches the window to claiming once 24 hours have passed. After a claim
// at 10:00, a time of 09:30 the next day shows "00:30:00".
void DailyRewardsInterface::CheckCountdown() {
  if (readyToClaim) return;
  eng::TimeSpan left = dailyRewards->GetTimeDifference();
  if (left <= eng::TimeSpan{0}) {
    // Provisional: UpdateUI sets it again according to whether a tile matches the available day.
    readyToClaim = true;
    UpdateUI();
    ScrollToReward();
    return;
  }
  if (eng::Text* t = textTimeDue.get())
    t->text = eng::Localization::GetText("daily_reward/next_reward_reminder", "Come back in {0} for your next reward",
                                         {DailyRewards::GetFormattedTime(left)});
}

void DailyRewardsInterface::ScrollToReward() {
  // The window may be inactive when this is called; the scroll is then skipped and no routine is
  // started.
  if (scrollRect && !dailyRewardsUI.empty() && gameObject().activeInHierarchy()) StartCoroutine(ScrollWhenLaidOut());
}

eng::Routine DailyRewardsInterface::ScrollWhenLaidOut() {
  co_await eng::NextFrame{};  // the new tiles are laid out by then
  // Tiles, scroll area or calendar may have gone during the frame just waited.
  if (dailyRewardsUI.empty() || !scrollRect || !dailyRewards) co_return;
  // Used as an index from 0, lastReward points at the day after the last claimed one: 2 gives the
  // tile of day 3. When all 7 of 7 are claimed, the limit keeps it on index 6, the last tile.
  int index = std::min(dailyRewards->lastReward, int(dailyRewardsUI.size()) - 1);
  DailyRewardUI* tile = dailyRewardsUI[size_t(std::max(index, 0))].get();
  eng::GameObject* group = dailyRewardsGroup.get();
  if (!tile || !group) co_return;
  int count = int(group->transform().childCount());
  // The position is the tile's place among all children of the group, so the third of 7 gives 2/7,
  // about 0.29. The count check prevents a division by zero.
  if (count > 0) scrollRect->SetVerticalNormalizedPosition(float(tile->transform().GetSiblingIndex()) / float(count));
}

ENG_COMPONENT(DailyRewardsInterface) {
  t.field("canvas", &DailyRewardsInterface::canvas);
  t.field("dailyRewardPrefab", &DailyRewardsInterface::dailyRewardPrefab);
  t.field("isDebug", &DailyRewardsInterface::isDebug);
  t.field("panelDebug", &DailyRewardsInterface::panelDebug);
  t.field("buttonAdvanceDay", &DailyRewardsInterface::buttonAdvanceDay);
  t.field("buttonAdvanceHour", &DailyRewardsInterface::buttonAdvanceHour);
  t.field("buttonReset", &DailyRewardsInterface::buttonReset);
  t.field("buttonReloadScene", &DailyRewardsInterface::buttonReloadScene);
  t.field("panelReward", &DailyRewardsInterface::panelReward);
  t.field("textReward", &DailyRewardsInterface::textReward);
  t.field("imageReward", &DailyRewardsInterface::imageReward);
  t.field("buttonCloseReward", &DailyRewardsInterface::buttonCloseReward);
  t.field("buttonClaim", &DailyRewardsInterface::buttonClaim);
  t.field("buttonClose", &DailyRewardsInterface::buttonClose);
  t.field("DoubleRewardClaim", &DailyRewardsInterface::DoubleRewardClaim);
  t.field("buttonCloseWindow", &DailyRewardsInterface::buttonCloseWindow);
  t.field("textTimeDue", &DailyRewardsInterface::textTimeDue);
  t.field("dailyRewardsGroup", &DailyRewardsInterface::dailyRewardsGroup);
  t.field("scrollRect", &DailyRewardsInterface::scrollRect);
  t.op("RewardedVideoCompleted", &DailyRewardsInterface::RewardedVideoCompleted);
  t.op("UpdateUI", &DailyRewardsInterface::UpdateUI);
  t.op("ShowDoubleRewardVideo", &DailyRewardsInterface::ShowDoubleRewardVideo);
}
