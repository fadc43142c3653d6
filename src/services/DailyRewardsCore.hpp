#pragma once
// The time base of a daily-reward calendar, generic over the concrete calendar component `T`:
// `now` comes from a network clock (or the device clock with `useCloudClock` clear) and is then
// advanced every frame by the real frame time. The object survives scene loads; a second one
// with the same `instanceId` destroys itself.
#include <string>
#include <vector>

#include "platform/ads/Signal.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/DateTime.hpp"
#include "services/CloudClock.hpp"

template <class T>
class DailyRewardsCore : public eng::Component {
 public:
  int instanceId = 0;
  bool isSingleton = true;
  std::vector<CloudClock> cloudClockList;
  bool useCloudClock = true;
  std::string errorMessage;
  bool isErrorConnect = false;
  eng::DateTime now = eng::DateTimeMin();
  int maxRetries = 3;
  // Raised once when the time base is ready (false, "") or has failed (true, the error).
  eng::Signal<bool, std::string> onInitialize;
  bool isInitialized = false;

  void Awake() override;

  // Sets up `now` (waits for the network clock when it is used).
  eng::Routine InitializeDate();
  // `now` again from the network clock's date (which has followed `now`), or the device clock.
  void RefreshTime();
  // Advances `now` by the last frame's real time; the network clock's date follows it.
  void TickTime();
  // "HH:MM:SS" with the span's hours component (0 to 23), minutes and seconds.
  static std::string GetFormattedTime(eng::TimeSpan span);
  // The first loaded calendar with this id, or none.
  static T* GetInstance(int id);

 protected:
  // A preference key of this calendar: the name, or "{name}_{instanceId}" for a non-zero id.
  std::string Key(const std::string& name) const;
};
