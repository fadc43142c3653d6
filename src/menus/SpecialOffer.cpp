/*
 * Unlocks one offered car, after a rewarded video or for coins, in both the saved car list and the
 * preferences. Both routes get the entry from OfferedCar, clear its Locked flag, save the progress
 * and end in Congratulate, which shows the message, schedules CloseDialog and raises onUnlocked.
 * If the entry cannot be found, nothing is charged or unlocked.
 */
#include "menus/SpecialOffer.hpp"

#include "menus/Helper.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/l10n/Localization.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {

// Serves as the index into the saved list and as the suffix of the preference key, here
// unlockcar1, which the car badge on the main menu reads too.
constexpr int kOfferCar = 1;

// The saved entry of the offered car; null (with a warning) before the showroom has saved its list.
PlayerSaveableAttributes* OfferedCar() {
  SaveData* save = SaveData::Instance.get();
  // Index 1 needs a list of at least two entries. The pointer leads into the saved list itself, so
  // clearing Locked through it changes what SaveProgress is about to store.
  if (save && save->players && save->players->size() > size_t(kOfferCar)) return &(*save->players)[kOfferCar];
  eng::Log::Warning("SpecialOffer: the saved car list has no car " + std::to_string(kOfferCar));
  return nullptr;
}

}  // namespace

void SpecialOffer::Congratulate() {
  Helper::ShowMessage(infoText.get(),
                      eng::Localization::GetText("special_offer/unlocked_msg",
                                                 "Congratulations! You have unlocked Cyber Truck!"),
                      Helper::MessageYellow, 2);
  // The delay equals the 2 given to ShowMessage, so the dialog stays open as long as its message.
  Invoke("CloseDialog", 2);
  onUnlocked.Invoke();
}

void SpecialOffer::CloseDialog() { gameObject().SetActive(false); }

void SpecialOffer::UnlockCyberTruckOnRewardedVideoComplete() {
  PlayerSaveableAttributes* car = OfferedCar();
  if (!car) return;
  car->Locked = false;
  Kivo_SaveLoad::SaveProgress();
  eng::Prefs::SetInt("unlockcar" + std::to_string(kOfferCar), 1);
  Congratulate();
}

void SpecialOffer::UnlockCyberTruckWithCoins(int coinsAmount) {
  SaveData* save = SaveData::Instance.get();
  if (!save) return;
  // A balance equal to the price is enough: 500 coins pay for an offer of 500 and leave 0.
  if (save->Coins < coinsAmount) {
    Helper::ShowMessage(infoText.get(),
                        eng::Localization::GetText("special_offer/not_enough_coins_msg", "You dont have enough coins!"),
                        Helper::MessageRed, 2);
    return;
  }
  PlayerSaveableAttributes* car = OfferedCar();
  if (!car || !car->Locked) return;  // already owned: nothing is charged
  save->Coins -= coinsAmount;
  car->Locked = false;
  eng::Prefs::SetInt("unlockcar" + std::to_string(kOfferCar), 1);
  Kivo_SaveLoad::SaveProgress();
  Congratulate();
}

ENG_COMPONENT(SpecialOffer) {
  t.field("infoText", &SpecialOffer::infoText);
  t.field("onUnlocked", &SpecialOffer::onUnlocked);
  t.op("UnlockCyberTruckOnRewardedVideoComplete", &SpecialOffer::UnlockCyberTruckOnRewardedVideoComplete);
  t.op("UnlockCyberTruckWithCoins", &SpecialOffer::UnlockCyberTruckWithCoins);
  t.op("CloseDialog", &SpecialOffer::CloseDialog);
}
