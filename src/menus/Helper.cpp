/*
 * Static helpers for the screens, whose shared state here is the replaceable clock. A message and
 * a countdown outlive the call that starts them, one as a chain of tweens and the other as a
 * coroutine on the caller's component, so both test their text reference before using it. The two
 * unlock operations change the loaded progress record, save it, and then set and flush a
 * preference flag.
 */
#include "menus/Helper.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/ui/Text.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {

// A function-local static is built on first use, so the clock can be read or set during static
// initialisation too.
std::function<Helper::LocalTime()>& Clock() {
  static std::function<Helper::LocalTime()> clock;
  return clock;
}

constexpr float kMessageFade = 0.3f;

eng::Routine Countdown(Helper::LocalTime start, float minutes, eng::Ref<eng::Text> ui, std::function<void()> onEnd) {
  using namespace std::chrono;
  // The fraction of a minute is dropped: 2.9 counts as 2 minutes, 120000 ms.
  auto total = duration_cast<milliseconds>(std::chrono::minutes(static_cast<long long>(std::trunc(minutes))));
  // The clock is read once; after that the count drops by one second per wait. Started 30 s ago
  // with 2 minutes, 90 s remain and the first text is 0:1:29, because the subtraction comes before
  // the text. A countdown already over skips the loop and calls onEnd at once.
  auto remaining = total - duration_cast<milliseconds>(Helper::Now() - start);
  auto wholeSeconds = [&] { return duration_cast<seconds>(remaining).count(); };
  eng::Log::Info(std::to_string(wholeSeconds()) + " total seconds...");
  while (wholeSeconds() > 0) {
    remaining -= seconds(1);
    long long s = duration_cast<seconds>(remaining).count();
    // The fields are not padded, so 3725 s reads 1:2:5.
    if (ui) ui->text = std::to_string(s / 3600 % 24) + ":" + std::to_string(s / 60 % 60) + ":" + std::to_string(s % 60);
    co_await eng::WaitForSecondsRealtime(1);
  }
  if (onEnd) onEnd();
}

}  // namespace

Helper::LocalTime Helper::Now() { return Clock() ? Clock()() : std::chrono::system_clock::now(); }

void Helper::SetClock(std::function<LocalTime()> clock) { Clock() = std::move(clock); }

void Helper::ShowMessage(eng::Text* messageUi, const std::string& msg, eng::Color textClr, float stayDuration) {
  if (!messageUi) {
    eng::Log::Warning("ShowMessage: no text element for the message '" + msg + "'");
    return;
  }
  messageUi->text = msg;
  messageUi->gameObject().SetActive(true);
  messageUi->color = {textClr.r, textClr.g, textClr.b, 0};
  eng::Ref<eng::Text> text(messageUi);
  // The fade-out starts from the completion of the fade-in, with the stay as its delay: a stay of
  // 2 s makes 2.6 s in all.
  eng::Tween::Alpha(*messageUi, 1, kMessageFade).OnComplete([text, stayDuration] {
    if (!text) return;
    eng::Tween::Alpha(*text, 0, kMessageFade).SetDelay(stayDuration).OnComplete([text] {
      if (text) text->gameObject().SetActive(false);
    });
  });
}

eng::GameObject* Helper::FindChild(eng::GameObject* parent, const std::string& name) {
  if (!parent) return nullptr;
  if (parent->name == name) return parent;
  // A child's whole subtree is searched before the next sibling, so a deep match under an earlier
  // child wins over a later direct child.
  for (eng::Transform* child : parent->transform().children())
    if (eng::GameObject* found = FindChild(&child->gameObject(), name)) return found;
  return nullptr;
}

float Helper::FindAngleInDgrees(eng::Vec3 secondVector, eng::Vec3 firstVector) {
  float dx = secondVector.x - firstVector.x, dy = secondVector.y - firstVector.y;
  float degrees = std::atan2(dy, dx) * 57.29578f;
  // atan2 gives negative angles below the x axis; straight down is -90 and becomes 270.
  if (degrees < 0) degrees += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in a float, which would fall outside
  // the range.
  return degrees >= 360 ? 0.0f : degrees;
}

void Helper::StartRealtimeCountdown(eng::Component& instance, LocalTime countdownStartTime,
                                    float totalCountdownDurationInMinutes, eng::Text* countdownUi,
                                    std::function<void()> onCountdownEnd) {
  instance.StartCoroutine(Countdown(countdownStartTime, totalCountdownDurationInMinutes, eng::Ref<eng::Text>(countdownUi),
                                    std::move(onCountdownEnd)));
}

void Helper::UnlockAllLevels() {
  SaveData* save = SaveData::Instance.get();
  if (!save) {
    eng::Log::Warning("UnlockAllLevels: no progress is loaded; nothing unlocked");
    return;
  }
  // Opens every level, and keeps a progress already past them (a career played through has
  // opened the level after its last).
  save->CareerModeLevel = std::max(save->CareerModeLevel, GameManager::totalCareerModeLevelsCount);
  save->MultiplayerModeLevel = std::max(save->MultiplayerModeLevel, GameManager::totalMutiplayerModeLevelsCount);
  Kivo_SaveLoad::SaveProgress();
  eng::Prefs::SetInt(UnlockAllLevels_str, 1);
  eng::Prefs::Save();
}

void Helper::UnlockAllPlayers() {
  SaveData* save = SaveData::Instance.get();
  if (!save) {
    eng::Log::Warning("UnlockAllPlayers: no progress is loaded; nothing unlocked");
    return;
  }
  // Without a stored car list just the flags are written.
  if (save->players)
    for (PlayerSaveableAttributes& p : *save->players) p.Locked = false;
  for (int i = 0; i < 20; ++i) eng::Prefs::SetInt("unlockcar" + std::to_string(i), 1);
  Kivo_SaveLoad::SaveProgress();
  eng::Prefs::SetInt(UnlockAllPlayer_str, 1);
  eng::Prefs::Save();
}
