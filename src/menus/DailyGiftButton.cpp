/*
 * Polls for a usable calendar each frame while the content is hidden, then shows it and refreshes
 * the badge a frame later. Update, the coroutine and Open all get the window through
 * ReadyCalendar, so each copes with it being unavailable.
 */
#include "menus/DailyGiftButton.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "services/DailyRewards.hpp"
#include "services/DailyRewardsInterface.hpp"

void DailyGiftButton::Awake() {
  if (content) content->SetActive(false);
  else eng::Log::Warning("DailyGiftButton on '" + gameObject().name + "': 'content' is not set; no gift button");
}

void DailyGiftButton::Update() {
  // Once the content is active this returns early, so the coroutine starts once per showing.
  if (!content || content->activeSelf() || !ReadyCalendar()) return;
  content->SetActive(true);
  StartCoroutine(CountWhenRegistered());
}

eng::Routine DailyGiftButton::CountWhenRegistered() {
  co_await eng::NextFrame{};
  // The calendar is asked for again because its state may have changed during the wait.
  if (DailyRewardsInterface* window = ReadyCalendar()) window->UpdateUI();
}

void DailyGiftButton::Open() {
  DailyRewardsInterface* window = ReadyCalendar();
  if (!window) return;
  window->UpdateUI();
  if (eng::GameObject* canvas = window->canvas.get()) canvas->SetActive(true);
}

DailyRewardsInterface* DailyGiftButton::ReadyCalendar() {
  if (!calendar_) calendar_ = DailyRewards::GetInstance(calendarId);
  DailyRewards* calendar = calendar_.get();
  // Failed initialisation counts as not ready, even when the calendar itself was found.
  if (!calendar || !calendar->isInitialized || calendar->isErrorConnect) return nullptr;
  return calendar->GetComponent<DailyRewardsInterface>();
}

ENG_COMPONENT(DailyGiftButton) {
  t.field("calendarId", &DailyGiftButton::calendarId);
  t.field("content", &DailyGiftButton::content);
  t.op("Open", &DailyGiftButton::Open);
}
