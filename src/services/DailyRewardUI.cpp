/*
 * Fills one day tile from its `day` and `reward`, then colours it by `state`. The owner sets these
 * fields first, calls Initialize once, and calls Refresh after each change of state.
 */
#include "services/DailyRewardUI.hpp"

#include "platform/l10n/Localization.hpp"

void DailyRewardUI::Initialize() {
  // Must be read before Refresh paints the tile, or the claim colour would be kept as the
  // unclaimed one.
  if (eng::Image* background = imageRewardBackground.get()) colorUnclaimed = background->color;
  if (eng::Text* t = textDay.get()) t->text = eng::Localization::Format("Day {0}", {std::to_string(day)});
  if (eng::Text* t = textReward.get()) {
    // An amount of 50 with unit "Coins" shows "50", or "50 Coins" with showRewardName; below 1 the
    // unit alone is the text.
    if (reward.reward < 1) t->text = reward.unit;
    else t->text = std::to_string(reward.reward) + (showRewardName ? " " + reward.unit : "");
  }
  if (eng::Image* image = imageReward.get()) image->sprite = reward.sprite;
}

void DailyRewardUI::Refresh() {
  eng::Image* background = imageRewardBackground.get();
  if (!background) return;
  background->color = state == DailyRewardState::UNCLAIMED_UNAVAILABLE ? colorUnclaimed : colorClaim;
}

ENG_COMPONENT(DailyRewardUI) {
  t.field("showRewardName", &DailyRewardUI::showRewardName);
  t.field("textDay", &DailyRewardUI::textDay);
  t.field("textReward", &DailyRewardUI::textReward);
  t.field("imageRewardBackground", &DailyRewardUI::imageRewardBackground);
  t.field("imageReward", &DailyRewardUI::imageReward);
  t.field("colorClaim", &DailyRewardUI::colorClaim);
}
