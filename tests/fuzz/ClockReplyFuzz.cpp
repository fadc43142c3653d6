// A network clock's reply as the daily rewards read it, and the last claim's date as it is
// stored among the preferences, both then counted by the calendar. The first line of an input
// with several lines is the clock's time format, as a layout would give it.
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.hpp"
#include "platform/engine/DateTime.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Prefs.hpp"
#include "services/CloudClock.hpp"
#include "services/DailyRewards.hpp"

namespace {

// A date the game holds is written and read back as the same instant.
void RoundTrips(const eng::DateParse& p) {
  FUZZ_CHECK(p.ok ? p.error.empty() : !p.error.empty());
  if (!p.ok) return;
  FUZZ_CHECK(p.value >= eng::DateTimeMin() && p.value <= eng::DateTimeMax());
  eng::DateParse again = eng::ParseRoundTripText(eng::ToRoundTripText(p.value));
  FUZZ_CHECK(again.ok && again.value == p.value);
}

}  // namespace

STUNTWAY_FUZZ_TARGET(ClockReply) {
  fuzz::EnsureEngine();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CloudClock clock;
  std::string_view reply = input;
  if (size_t line = input.find('\n'); line != std::string_view::npos && line < 64) {
    clock.timeFormat = std::string(input.substr(0, line));
    reply = input.substr(line + 1);
  }
  eng::DateParse now = ReadCloudClockReply(reply, clock.timeFormat);
  RoundTrips(now);
  eng::DateParse stored = eng::ParseRoundTripText(input);
  RoundTrips(stored);

  // The calendar (instance 0: its keys are the plain names) with this reply as the time and the
  // input as the stored claim.
  // Asleep: it counts only what it is given here, and asks no clock.
  eng::GameObject* holder = eng::GameObject::Create("Calendar");
  holder->SetActive(false);
  auto* calendar = holder->AddComponent<DailyRewards>();
  calendar->rewards = {Reward{"", 100, ""}, Reward{"", 200, ""}, Reward{"Car", 0, ""}};
  calendar->now = now.ok ? now.value : eng::DateTimeNow();
  eng::Prefs::SetString("LastRewardTime", std::string(input));
  eng::Prefs::SetInt("LastReward", int(size % 5));
  calendar->CheckRewards();
  FUZZ_CHECK(calendar->availableReward >= 0 && calendar->availableReward <= int(calendar->rewards.size()));
  DailyRewards::GetFormattedTime(calendar->GetTimeDifference());
  eng::Engine::Get().Destroy(holder);
  eng::Engine::Get().Frame(0);
}
