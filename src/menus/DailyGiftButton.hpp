#pragma once
// The gift button on the main menu: opens the daily-reward calendar again once the player has
// closed it, and carries the calendar's badge (1 while a day's gift waits). The button shows only
// once the calendar's time base is ready: before that, or when no clock answered, there is no
// calendar to open and nothing to claim.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Routine.hpp"

class DailyRewards;
class DailyRewardsInterface;

class DailyGiftButton : public eng::Component {
 public:
  int calendarId = 0;                // the calendar's `instanceId`
  eng::Ref<eng::GameObject> content;  // the button with its badge

  void Awake() override;
  void Update() override;
  // Shows the calendar's window.
  void Open();

 private:
  // The live calendar's window once its time base is ready; none before.
  DailyRewardsInterface* ReadyCalendar();
  // Counts the badge once it has registered (it does so when it starts, a frame after showing).
  eng::Routine CountWhenRegistered();

  eng::Ref<DailyRewards> calendar_;  // looked up until found: the calendar outlives the menu
};
