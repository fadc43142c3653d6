/*
 * Adds the coins to the loaded progress record, saves it and confirms the sum on screen, as the
 * payment step that RewardDialogOffer::RewardedVideoCompleted runs after hiding the dialog.
 */
#include "ads/CoinsRewardOfferwall.hpp"

#include "platform/engine/Log.hpp"
#include "platform/l10n/Localization.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

void CoinsRewardOfferwall::Pay() {
  // Without a record nothing is paid or announced, but the base class still runs its listeners
  // afterwards.
  if (!SaveData::Instance) {
    eng::Log::Error("CoinsRewardOfferwall: no progress record is loaded; " + std::to_string(coinsToGive) +
                    " coins not paid");
    return;
  }
  SaveData::Instance->Coins += coinsToGive;
  Kivo_SaveLoad::SaveProgress();
  ShowInfo(eng::Localization::GetText("coins_reward_info_text", "Congrats! You have got {0} Coins.",
                                      {std::to_string(coinsToGive)}),
           eng::Color{0, 1, 0, 1});
}

ENG_COMPONENT(CoinsRewardOfferwall) {
  t.base<RewardDialogOffer>();
  t.field("coinsToGive", &CoinsRewardOfferwall::coinsToGive);
}
