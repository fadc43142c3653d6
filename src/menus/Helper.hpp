#pragma once
// Small operations every screen shares: the fading message line, lookup of a named descendant,
// a planar angle, a wall-clock countdown shown as text, and unlocking every level or every car.
#include <chrono>
#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace eng {
class Text;
}

class Helper {
 public:
  // Preference keys, each an integer flag set to 1 by the operation of that name.
  static inline const std::string UnlockAllLevels_str = "UnlockAllLevels";
  static inline const std::string UnlockAllPlayer_str = "UnlockAllPlayers";

  using LocalTime = std::chrono::system_clock::time_point;

  // The message line's colours: yellow for good news, red for a refusal.
  static constexpr eng::Color MessageYellow{1, 0.92156863f, 0.015686275f, 1};
  static constexpr eng::Color MessageRed{1, 0, 0, 1};

  // Shows `msg` in `messageUi`: the text fades in over 0.3 s from alpha 0 in the colour's red,
  // green and blue (its alpha is not used), stays `stayDuration` seconds, fades out over 0.3 s
  // and is deactivated. Scaled time, the tweens' default easing; nothing is cancelled.
  static void ShowMessage(eng::Text* messageUi, const std::string& msg, eng::Color textClr, float stayDuration = 1.0f);
  // `parent` itself or its first descendant (inactive ones included, depth first) named exactly `name`.
  static eng::GameObject* FindChild(eng::GameObject* parent, const std::string& name);
  // The direction from `firstVector` to `secondVector` in the x-y plane, degrees in [0, 360).
  static float FindAngleInDgrees(eng::Vec3 secondVector, eng::Vec3 firstVector);
  // On `instance`, counts down the whole minutes of `totalCountdownDurationInMinutes` from
  // `countdownStartTime` (local wall-clock time), writing "H:M:S" into `countdownUi` once a
  // second of real time, then calls `onCountdownEnd`.
  static void StartRealtimeCountdown(eng::Component& instance, LocalTime countdownStartTime,
                                     float totalCountdownDurationInMinutes, eng::Text* countdownUi,
                                     std::function<void()> onCountdownEnd = nullptr);
  // Every level of both modes open; saved, and the flag set and flushed.
  static void UnlockAllLevels();
  // Every car open, with the 20 "unlockcar" flags; saved, and the flag set and flushed.
  static void UnlockAllPlayers();

  // The local wall-clock time the countdown measures against; a test may set another clock
  // (an empty function restores the system's).
  static LocalTime Now();
  static void SetClock(std::function<LocalTime()> clock);
};
