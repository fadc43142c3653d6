#pragma once
// The daily-reward calendar: which day can be claimed now, claiming it once per day, and the
// time left until the next. The claim is stored in the preferences ("LastReward",
// "LastRewardTime", "DebugTime", keyed by `instanceId`); the window pays it.
#include <vector>

#include "services/DailyRewardsCore.hpp"
#include "services/Reward.hpp"

class DailyRewards : public DailyRewardsCore<DailyRewards> {
 public:
  std::vector<Reward> rewards;
  eng::DateTime lastRewardTime = eng::DateTimeMin();
  int availableReward = 0;  // the day that can be claimed now, 1 to N; 0: none
  int lastReward = 0;       // the last claimed day; 0: none
  bool keepOpen = true;
  bool resetPrize = true;
  eng::Signal<int> onClaimPrize;
  eng::TimeSpan debugTime{0};  // moved only by the test controls

  void Start() override;
  void OnApplicationPause(bool paused) override;

  void CheckRewards();
  void ClaimPrize();
  // The entry of the 1-based `day`; an empty gift (logged) for a day outside the list.
  Reward GetReward(int day) const;
  // Until the next day can be claimed: lastRewardTime + 24 h - (now + debugTime).
  eng::TimeSpan GetTimeDifference() const;
  // Deletes the calendar's three keys.
  void Reset();

 private:
  eng::Routine Begin();
};
