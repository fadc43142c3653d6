/*
 * Lets the player browse the cars, open them with coins, a rewarded video or career progress, and
 * choose a game mode. The index `current` drives everything: each change is copied to GameManager
 * and followed by UpdateUI, which rebuilds the whole screen from the car at that index. Locks live
 * both in Players and in the saved list, so Start copies them from the record and each unlock
 * updates both. A mode button sets the mode first and then leaves through ChangeScene, while
 * Update shows the load progress.
 */
#include "menus/Kivo_PlayerSelection.hpp"

#include "ads/BrenxAdsManager.hpp"
#include "menus/Helper.hpp"
#include "menus/MenuScreen.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "state/GameManager.hpp"
#include "state/Kivo_SaveLoad.hpp"
#include "state/SaveData.hpp"

namespace {


constexpr eng::Color ShortPriceColor{1, 0.36f, 0.3f, 1};

// Builds the same keys that Helper::UnlockAllPlayers writes, such as unlockcar0 for the first car.
std::string UnlockKey(int index) { return "unlockcar" + std::to_string(index); }

}  // namespace

void Kivo_PlayerSelection::Start() {
  menu::RevealScreen();
  // The camera is found by type, and the first match is taken. With none, UpdateUI skips the
  // camera setup.
  for (eng::Component* c : eng::Engine::Get().AllComponents())
    if (auto* cam = dynamic_cast<CameraRotate*>(c)) {
      orbitCamera = cam;
      break;
    }
  menu::ResumeWorld();
  if (Selection_UI.FillBar) Selection_UI.FillBar->SetFillAmount(0);
  Show(Selection_UI.LoadingScreen, false);
  // The record is dereferenced without a test a few lines below, so it has to be loaded by then.
  menu::LoadProgressOnce();
  // Makes the shown car the chosen one even if the player starts a mode without browsing.
  GameManager::Instance().CurrentPlayer = current;

  SaveData& save = *SaveData::Instance;
  // Locks are matched by index, not by name, so the order of Players has to stay the same between
  // saves. Extra saved entries are ignored; a missing or shorter list is replaced by one made from
  // the locks in Players.
  if (save.players && save.players->size() >= Players.size()) {
    for (size_t i = 0; i < Players.size(); ++i) Players[i].Locked = (*save.players)[i].Locked;
  } else {
    StorePlayers();
  }
  // Taken before UpdateUI, which may tint the price; read later, the tint itself could be
  // remembered as the normal colour.
  if (eng::Text* price = PriceText()) priceColor_ = price->color;
  UpdateUI();
  if (eng::Prefs::GetInt(Helper::UnlockAllPlayer_str) == 1) Show(UnlockAllPlayersBtn, false);
}

// Builds a new list from Players and saves the record. The lock in Players has to be changed
// before the call, since that is what gets copied. SaveData::Instance must exist.
void Kivo_PlayerSelection::StorePlayers() {
  auto list = std::make_shared<std::vector<PlayerSaveableAttributes>>();
  for (const PlayerAttributes& p : Players) list->push_back({p.Name, p.Locked});
  SaveData::Instance->players = list;
  Kivo_SaveLoad::SaveProgress();
}

// Can be called at any time to redraw the screen from `current`, Players and the progress record.
// For a car with a level requirement it also recomputes the lock, so it changes more than the
// display.
void Kivo_PlayerSelection::UpdateUI() {
  if (current < 0 || current >= int(Players.size())) {
    eng::Log::Error("Kivo_PlayerSelection: no car at index " + std::to_string(current));
    return;
  }
  PlayerAttributes& car = Players[size_t(current)];
  // Each model is put back at the drop position, so a car selected again stands there afresh, and
  // the current one alone is active.
  for (size_t i = 0; i < Players.size(); ++i) {
    eng::GameObject* model = Players[i].PlayerObject.get();
    if (!model) continue;
    if (vehicleDropPosition)
      model->transform().SetPositionAndRotation(vehicleDropPosition->position(), vehicleDropPosition->rotation());
    model->SetActive(int(i) == current);
  }
  if (orbitCamera && car.PlayerObject)
    if (auto* vehicle = car.PlayerObject->GetComponent<eng::VehicleController>()) {
      orbitCamera->averageDistance = vehicle->handling.cameraDistance;
      orbitCamera->targetOffset = {0, vehicle->handling.cameraHeight, 0};
      // Called after the distance and the offset are set, so that it can start from this car's
      // values.
      orbitCamera->Init();
    }

  Selection_Elements& ui = Selection_UI;
  if (ui.nameText) ui.nameText->text = car.Name;
  // The bars take a fraction of a fixed maximum: a Speed of 180 out of 360 fills half. The cast
  // keeps the division from being done in integers.
  if (ui.Speed_Bar) ui.Speed_Bar->SetFillAmount(float(car.Speed) / 360);
  if (ui.Handling_Bar) ui.Handling_Bar->SetFillAmount(float(car.Handling) / 100);
  if (ui.Acceleration_Bar) ui.Acceleration_Bar->SetFillAmount(float(car.Acceleration) / 150);
  // Removes what the previous car or a refused purchase left in this line.
  if (ui.InfoText) ui.InfoText->text.clear();

  // Without a record the career counts as being at level 1.
  int progress = SaveData::Instance ? SaveData::Instance->CareerModeLevel : 1;
  // For these cars career progress alone decides, and the stored lock is overwritten. With
  // LevelRequired 5, progress 4 keeps the car locked and the text names level 4; progress 5 opens
  // it.
  if (car.LevelRequired >= 1) {
    car.Locked = car.LevelRequired > progress;
    if (car.Locked && ui.InfoText) {
      // The authored text is the English one; the phrase carries the other languages. The car
      // opens with career level LevelRequired, that is once the level before it is completed.
      ui.InfoText->text = eng::Localization::GetText("player_selection/level_required_info", car.Info,
                                                     {std::to_string(car.LevelRequired - 1)});
      // Helper::ShowMessage leaves this same text inactive with alpha 0 when it ends, so both have
      // to be undone here.
      ui.InfoText->gameObject().SetActive(true);
      ui.InfoText->color.a = 1;
    }
    Show(ui.lockedIndicator, car.Locked);
    Show(ui.PlayLevelsBtn, !car.Locked);
    // A car tied to a level is offered neither for coins nor for a video.
    Show(ui.buyBtn, false);
    Show(ui.rewardedVideoUnlockBtn, false);
  } else if (car.Locked) {
    Show(ui.PlayLevelsBtn, false);
    Show(ui.lockedIndicator, true);
    Show(ui.buyBtn, true);
    if (eng::Text* price = PriceText()) price->text = std::to_string(car.cashPrice);
    ShowAffordability();
    // A video price of 1 or more is what offers the rewarded video next to the coin price.
    if (car.rewardedVideoPrice >= 1) {
      Show(car.othervideoText1, false);
      Show(car.othervideoText2, false);
      Show(car.watchVideoText, true);
      Show(ui.rewardedVideoUnlockBtn, true);
    } else {
      Show(ui.rewardedVideoUnlockBtn, false);
    }
    eng::Log::Info("Current  value" + std::to_string(current));
  } else {
    Show(ui.PlayLevelsBtn, true);
    Show(ui.lockedIndicator, false);
    Show(ui.buyBtn, false);
    Show(ui.rewardedVideoUnlockBtn, false);
  }

  // Previous and Next move the index without testing it, so the arrow is hidden at the ends: with
  // 5 cars, Prev is hidden at index 0 and Next at index 4.
  if (current == 0) {
    Show(ui.PrevBtn, false);
    Show(ui.NextBtn, true);
  } else {
    Show(ui.PrevBtn, true);
    Show(ui.NextBtn, current != int(Players.size()) - 1);
  }
  if (ui.availableCashText && SaveData::Instance) ui.availableCashText->text = std::to_string(SaveData::Instance->Coins);
}

// Looks the text up by name on each call and returns null when the button, its child or the text
// component is missing, so callers test the result.
eng::Text* Kivo_PlayerSelection::PriceText() const {
  if (!Selection_UI.buyBtn) return nullptr;
  eng::GameObject* price = Helper::FindChild(Selection_UI.buyBtn.get(), "Price");
  return price ? price->GetComponent<eng::Text>() : nullptr;
}

// Expects `current` to be a valid index; UpdateUI and Update check it before calling.
void Kivo_PlayerSelection::ShowAffordability() {
  if (!Selection_UI.buyBtn || !SaveData::Instance) return;
  // Exactly the price is enough: 500 coins buy a car for 500. The result is kept so that Update
  // can tell when the display is out of date.
  shortOfCoins_ = SaveData::Instance->Coins < Players[size_t(current)].cashPrice;
  Show(Helper::FindChild(Selection_UI.buyBtn.get(), "NotEnoughCoins"), shortOfCoins_);
  if (eng::Text* price = PriceText()) price->color = shortOfCoins_ ? ShortPriceColor : priceColor_;
}

void Kivo_PlayerSelection::Previous() {
  menu::RegisterAdAction();
  --current;
  GameManager::Instance().CurrentPlayer = current;
  UpdateUI();
}

void Kivo_PlayerSelection::Next() {
  menu::RegisterAdAction();
  ++current;
  GameManager::Instance().CurrentPlayer = current;
  UpdateUI();
}

// UpdateUI shows the buy button for a locked car without a level requirement, and that is the case
// this method expects. A refusal returns before anything has changed.
void Kivo_PlayerSelection::BuyCurrentPlayerWithCashPrice() {
  menu::RegisterAdAction();
  if (current < 0 || current >= int(Players.size()) || !SaveData::Instance) return;
  PlayerAttributes& car = Players[size_t(current)];
  SaveData& save = *SaveData::Instance;
  if (save.Coins < car.cashPrice) {
    Helper::ShowMessage(Selection_UI.InfoText.get(),
                        eng::Localization::GetText("not_enough_coins_info_text", "You don't have enough coins yet!"),
                        Helper::MessageYellow, 2);
    return;
  }
  eng::Log::Info("Current player index: " + std::to_string(current));
  eng::Prefs::SetInt(UnlockKey(current), 1);
  save.Coins -= car.cashPrice;
  Kivo_SaveLoad::SaveProgress();
  // Cleared before StorePlayers, which copies the locks from Players into the saved list and saves
  // again.
  car.Locked = false;
  StorePlayers();
  UpdateUI();
}

// Opens whichever car is current when the video completes, and takes no coins.
void Kivo_PlayerSelection::UnlockCyberTruckOnRewardedVideoComplete() {
  if (current < 0 || current >= int(Players.size()) || !SaveData::Instance) return;
  Players[size_t(current)].Locked = false;
  eng::Prefs::SetInt(UnlockKey(current), 1);
  SaveData& save = *SaveData::Instance;
  // The saved list may be missing or shorter than Players; then the lock in Players and the
  // preference flag are still changed.
  if (save.players && current < int(save.players->size())) (*save.players)[size_t(current)].Locked = false;
  Kivo_SaveLoad::SaveProgress();
  UpdateUI();
}

void Kivo_PlayerSelection::UnlockAllPlayers() {
  menu::RegisterAdAction();
  // Helper::UnlockAllPlayers returns early without a progress record, so setting the flags here
  // makes them independent of it.
  for (int i = 0; i < 20; ++i) eng::Prefs::SetInt(UnlockKey(i), 1);
  Helper::UnlockAllPlayers();
  // The helper opens the cars in the saved list but does not know this screen's Players, so the
  // locks are copied back before the redraw.
  if (SaveData::Instance && SaveData::Instance->players) {
    const auto& saved = *SaveData::Instance->players;
    for (size_t i = 0; i < Players.size() && i < saved.size(); ++i) Players[i].Locked = saved[i].Locked;
  }
  UpdateUI();
}

void Kivo_PlayerSelection::PlayCareerMode() {
  menu::RegisterAdAction();
  // The level screen reads the mode when it opens, so it has to be set before the scene changes.
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  LeaveFor(eng::EnumName(NextScene));
}

void Kivo_PlayerSelection::PlayMultiplayerMode() {
  menu::RegisterAdAction();
  GameManager::Instance().currentGameMode = GameMode::MULTIPLAYER;
  LeaveFor(eng::EnumName(NextScene));
}

void Kivo_PlayerSelection::PlayTimeTrial() {
  menu::RegisterAdAction();
  GameManager::Instance().currentGameMode = GameMode::TIME_TRIAL;
  LeaveFor(eng::EnumName(NextScene));
}

void Kivo_PlayerSelection::PlayFreeMode() {
  menu::RegisterAdAction();
  GameManager& gm = GameManager::Instance();
  gm.currentGameMode = GameMode::FREE;
  gm.randomizeVehicleInFreeMode = false;
  // Free mode goes straight to gameplay without the level screen, so the level is set here.
  gm.CurrentLevel = 1;
  LeaveFor("Gameplay");
}

void Kivo_PlayerSelection::LeaveFor(const std::string& scene) { StartCoroutine(ChangeScene(scene)); }

// The scene name is taken by value because the coroutine can outlast the caller's string while it
// waits; a reference would dangle.
eng::Routine Kivo_PlayerSelection::ChangeScene(std::string scene) {
  Show(Selection_UI.LoadingScreen, true);
  // With LoadingSequence on, an interstitial is requested and given 3 seconds behind the loading
  // screen before the scene load begins.
  if (LoadingSequence) {
    if (BrenxAdsManager::instance) BrenxAdsManager::instance->LoadInterstitial();
    co_await eng::WaitForSeconds(3);
  }
  async = eng::SceneManager::LoadSceneAsync(scene);
  if (async) co_await async;
}

void Kivo_PlayerSelection::BackBtn() {
  menu::RegisterAdAction();
  eng::SceneManager::LoadScene(eng::EnumName(PreviousScene));
}

void Kivo_PlayerSelection::ShowInitAd() { menu::RegisterAdAction(); }

void Kivo_PlayerSelection::Update() {
  if (menu::BackKeyHeld()) BackBtn();
  // Coins can change while the buy button is showing. The price is redrawn when affordability
  // flips, not every frame, which spares the lookups by name. The index is tested before it is
  // used.
  if (Selection_UI.buyBtn && Selection_UI.buyBtn->activeSelf() && SaveData::Instance && current >= 0 &&
      current < int(Players.size()) && (SaveData::Instance->Coins < Players[size_t(current)].cashPrice) != shortOfCoins_)
    ShowAffordability();
  menu::ShowLoadProgress(async, Selection_UI.FillBar.get());
}

// The camera and the load operation are not registered, since Start and ChangeScene set them at
// run time.
ENG_COMPONENT(Kivo_PlayerSelection) {
  t.field("PreviousScene", &Kivo_PlayerSelection::PreviousScene);
  t.field("NextScene", &Kivo_PlayerSelection::NextScene);
  t.field("Selection_UI", &Kivo_PlayerSelection::Selection_UI);
  t.field("Players", &Kivo_PlayerSelection::Players);
  t.field("vehicleDropPosition", &Kivo_PlayerSelection::vehicleDropPosition);
  t.field("UnlockAllPlayersBtn", &Kivo_PlayerSelection::UnlockAllPlayersBtn);
  t.field("LoadingSequence", &Kivo_PlayerSelection::LoadingSequence);
  t.op("Previous", &Kivo_PlayerSelection::Previous);
  t.op("Next", &Kivo_PlayerSelection::Next);
  t.op("BuyCurrentPlayerWithCashPrice", &Kivo_PlayerSelection::BuyCurrentPlayerWithCashPrice);
  t.op("UnlockCyberTruckOnRewardedVideoComplete", &Kivo_PlayerSelection::UnlockCyberTruckOnRewardedVideoComplete);
  t.op("UnlockAllPlayers", &Kivo_PlayerSelection::UnlockAllPlayers);
  t.op("PlayCareerMode", &Kivo_PlayerSelection::PlayCareerMode);
  t.op("PlayMultiplayerMode", &Kivo_PlayerSelection::PlayMultiplayerMode);
  t.op("PlayTimeTrial", &Kivo_PlayerSelection::PlayTimeTrial);
  t.op("PlayFreeMode", &Kivo_PlayerSelection::PlayFreeMode);
  t.op("BackBtn", &Kivo_PlayerSelection::BackBtn);
  t.op("ShowInitAd", &Kivo_PlayerSelection::ShowInitAd);
  t.op("UpdateUI", &Kivo_PlayerSelection::UpdateUI);
}
