/*
 * Counts the listed cars that are still locked but within the player's reach and writes the number
 * on the badge. Start gives every unlock key a value before the first count. UpdateNotifications
 * reads coins and keys afresh on each call, so it can be run again after either has changed.
 */
#include "menus/notificationCarsHandler.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "state/SaveData.hpp"

eng::Ref<notificationCarsHandler> notificationCarsHandler::Instance;

namespace {

constexpr int kCarKeys = 20;

// SpecialOffer builds the same key on its own, so a change of spelling must be made in both
// places.
std::string UnlockKey(int index) { return "unlockcar" + std::to_string(index); }

}  // namespace

void notificationCarsHandler::Start() {
  Totalscanbeunlocked = 0;
  eng::Prefs::SetInt(UnlockKey(0), 1);  // the first car is always owned
  if (!Instance) Instance = this;
  if (cars.size() < size_t(kCarKeys))
    eng::Log::Warning("notificationCarsHandler: " + std::to_string(cars.size()) + " cars listed of " +
                      std::to_string(kCarKeys) + "; the others are not counted");
  // Only absent keys receive 0; an unlock already recorded is kept.
  for (int i = 0; i < kCarKeys; ++i)
    if (!eng::Prefs::HasKey(UnlockKey(i))) eng::Prefs::SetInt(UnlockKey(i), 0);
  UpdateNotifications();
}

void notificationCarsHandler::UpdateNotifications() {
  int coins = SaveData::Instance ? SaveData::Instance->Coins : 0;
  int count = 0;
  // A shorter authored list counts only the cars it describes.
  for (int i = 0; i < kCarKeys && i < int(cars.size()); ++i) {
    if (eng::Prefs::GetInt(UnlockKey(i)) == 1) continue;
    // With 100 coins, locked cars priced 100 and 150 and a third offering a video give a count of
    // 2.
    if (cars[size_t(i)].watchvideo || cars[size_t(i)].price <= coins) ++count;
  }
  Totalscanbeunlocked = count;
  if (TotalAvailableCars) TotalAvailableCars->text = std::to_string(count);
  if (count == 0) gameObject().SetActive(false);
}

ENG_COMPONENT(notificationCarsHandler) {
  t.field("TotalAvailableCars", &notificationCarsHandler::TotalAvailableCars);
  t.field("cars", &notificationCarsHandler::cars);
  t.field("Totalscanbeunlocked", &notificationCarsHandler::Totalscanbeunlocked);
  t.op("UpdateNotifications", &notificationCarsHandler::UpdateNotifications);
}
