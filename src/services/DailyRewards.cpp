#include "services/DailyRewards.hpp"

#include <cmath>
#include <cstdlib>

#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"

using eng::Log;
using eng::Prefs;

void DailyRewards::Start() { StartCoroutine(Begin()); }

eng::Routine DailyRewards::Begin() {
  eng::RoutineHandle date = StartCoroutine(InitializeDate());
  if (date) co_await date;
  if (isErrorConnect) {
    onInitialize.Raise(true, errorMessage);
    co_return;
  }
  // A stored offset beyond a century is damage; as ticks it would not even fit.
  int hours = Prefs::GetInt(Key("DebugTime"), 0);
  if (std::abs(hours) > 24 * 365 * 100) {
    Log::Warning("DailyRewards: " + Key("DebugTime") + " of " + std::to_string(hours) + " hours is not a test offset; 0 is used");
    hours = 0;
  }
  debugTime = std::chrono::hours{hours};
  CheckRewards();
  onInitialize.Raise(false, "");
}

void DailyRewards::OnApplicationPause(bool paused) {
  if (paused) return;
  RefreshTime();
  CheckRewards();
}

void DailyRewards::CheckRewards() {
  std::string stored = Prefs::GetString(Key("LastRewardTime"), "");
  lastReward = Prefs::GetInt(Key("LastReward"), 0);
  if (stored.empty()) {
    availableReward = 1;
    return;
  }
  eng::DateParse last = eng::ParseRoundTripText(stored);
  if (!last.ok) {
    // A damaged claim time counts as no claim at all rather than stopping the calendar.
    Log::Warning("DailyRewards: " + Key("LastRewardTime") + " " + last.error + "; counted as no earlier claim");
    availableReward = 1;
    lastReward = 0;
    return;
  }
  lastRewardTime = last.value;
  double elapsedHours = eng::TotalHours((now + debugTime) - lastRewardTime);
  long long days = (long long)(std::fabs(elapsedHours) / 24);
  int n = int(rewards.size());
  if (days == 1) {
    // A stored day at or past the end (the list was shortened) starts the calendar again too.
    if (lastReward >= n) {
      availableReward = 1;
      lastReward = 0;
    } else {
      availableReward = lastReward + 1;
    }
  } else if (days == 0) {
    availableReward = 0;
  } else if (resetPrize) {
    availableReward = 1;
    lastReward = 0;
  }
}

void DailyRewards::ClaimPrize() {
  if (!isInitialized) {
    // Without a known time a claim could not be dated, and could be paid again.
    Log::Error("DailyRewards: nothing can be claimed before the time is known");
    return;
  }
  if (availableReward >= 1) {
    int day = availableReward;
    // Stored and written before paying: a crash in between loses a gift rather than paying twice.
    Prefs::SetInt(Key("LastReward"), day);
    Prefs::SetString(Key("LastRewardTime"), eng::ToRoundTripText(now + debugTime));
    Prefs::SetInt(Key("DebugTime"), int(std::chrono::duration_cast<std::chrono::hours>(debugTime).count()));
    Prefs::Save();
    onClaimPrize.Raise(day);
    Log::Info("ID " + std::to_string(instanceId) + " Reward [" + GetReward(day).ToString() + "] Claimed!");
  } else {
    Log::Error("Error! The player is trying to claim the same reward twice.");
  }
  CheckRewards();
}

Reward DailyRewards::GetReward(int day) const {
  if (day < 1 || day > int(rewards.size())) {
    Log::Error("DailyRewards: there is no day " + std::to_string(day) + " in a calendar of " +
               std::to_string(rewards.size()) + " days");
    return Reward{};
  }
  return rewards[size_t(day - 1)];
}

eng::TimeSpan DailyRewards::GetTimeDifference() const {
  return lastRewardTime + std::chrono::hours{24} - (now + debugTime);
}

void DailyRewards::Reset() {
  Prefs::DeleteKey(Key("LastReward"));
  Prefs::DeleteKey(Key("LastRewardTime"));
  Prefs::DeleteKey(Key("DebugTime"));
}

ENG_COMPONENT(DailyRewards) {
  t.field("instanceId", &DailyRewards::instanceId);
  t.field("isSingleton", &DailyRewards::isSingleton);
  t.field("cloudClockList", &DailyRewards::cloudClockList);
  t.field("useCloudClock", &DailyRewards::useCloudClock);
  t.field("maxRetries", &DailyRewards::maxRetries);
  t.field("rewards", &DailyRewards::rewards);
  t.field("keepOpen", &DailyRewards::keepOpen);
  t.field("resetPrize", &DailyRewards::resetPrize);
  t.op("CheckRewards", &DailyRewards::CheckRewards);
  t.op("ClaimPrize", &DailyRewards::ClaimPrize);
  t.op("Reset", &DailyRewards::Reset);
}
