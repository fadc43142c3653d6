#pragma once
// One day tile of the daily-reward window: its day, its gift (coins or a name, and a picture),
// and a background coloured by its state.
#include "platform/engine/Component.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/Reward.hpp"

enum class DailyRewardState { UNCLAIMED_AVAILABLE = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

class DailyRewardUI : public eng::Component {
 public:
  bool showRewardName = false;
  eng::Ref<eng::Text> textDay;
  eng::Ref<eng::Text> textReward;
  eng::Ref<eng::Image> imageRewardBackground;
  eng::Ref<eng::Image> imageReward;
  eng::Color colorClaim{1, 0.84f, 0.2f, 1};
  eng::Color colorUnclaimed;  // the background's own colour, taken when the tile is made
  int day = 0;
  Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  // Writes the day, the gift and its picture; takes colorUnclaimed from the background.
  void Initialize();
  // The background for the state: colorClaim when available or claimed, colorUnclaimed otherwise.
  void Refresh();
};

ENG_ENUM(DailyRewardState, UNCLAIMED_AVAILABLE, UNCLAIMED_UNAVAILABLE, CLAIMED);
