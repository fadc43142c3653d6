#pragma once
// On the race results panel: shows one row ("ResultRow_1", "ResultRow_2", ...) per racer the rank
// manager counts and hides the rest, so a race of four shows no empty fifth row; and writes the
// final positions as one line on standard output and in the log, for headless runs.
#include "platform/engine/Component.hpp"

class RaceResultRows : public eng::Component {
 public:
  void OnEnable() override;
};
