// The showroom: arrows, level-gated cars, buying, video unlocks, the saved car list and the
// load of the next scene.
#include "menus/Kivo_PlayerSelection.hpp"

#include <gtest/gtest.h>

#include "menus/MenuTestSupport.hpp"
#include "menus/SceneTestSupport.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/engine/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/l10n/Localization.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "state/Kivo_SaveLoad.hpp"

namespace {

using test::WithComponent;

// Wires a showroom by hand with four cars that cover the different kinds of lock, then starts it
// through Open once the test has set coins, progress or saved locks. Each step through the cars
// updates the shown model, the buttons and GameManager's current player together. Unlocks are
// checked in up to three places that must agree: the screen's own catalogue, the save record and
// the preference keys. The last tests use the real scene, for the load with its progress bar and
// for control by keys.
struct Showroom : test::MenuFixture {
  Kivo_PlayerSelection* screen = nullptr;
  eng::GameObject *lock, *play, *next, *prev, *buy, *video, *loading, *watchText, *otherText;
  eng::Text *info, *name, *cash, *price;
  eng::Image *speed, *fill;

  // Cars: 0 owned, 1 locked for 500 coins with a video, 2 locked for 800 without, 3 needs level 5.
  Showroom() {
    eng::GameObject* root = eng::GameObject::Create("Showroom");
    root->SetActive(false);  // starts once wired
    screen = root->AddComponent<Kivo_PlayerSelection>();
    auto obj = [&](const char* n) { return test::Child(root, n); };
    lock = obj("Lock"), play = obj("Play"), next = obj("Next"), prev = obj("Prev"), video = obj("Video");
    loading = obj("Loading"), watchText = obj("Watch"), otherText = obj("Other");
    buy = obj("Buy");
    price = WithComponent<eng::Text>("Price", test::Child(buy, "Label"));
    info = WithComponent<eng::Text>("Info", root);
    name = WithComponent<eng::Text>("Name", root);
    cash = WithComponent<eng::Text>("Cash", root);
    speed = WithComponent<eng::Image>("Speed", root);
    fill = WithComponent<eng::Image>("Fill", root);
    Selection_Elements& ui = screen->Selection_UI;
    ui.lockedIndicator = lock, ui.PlayLevelsBtn = play, ui.NextBtn = next, ui.PrevBtn = prev;
    ui.buyBtn = buy, ui.rewardedVideoUnlockBtn = video, ui.LoadingScreen = loading;
    ui.InfoText = info, ui.nameText = name, ui.availableCashText = cash, ui.Speed_Bar = speed, ui.FillBar = fill;
    // A price or video price of 0 means there is no such offer, and level -1 means no level is
    // required. All cars share the same two video texts, so these show the state of whichever car
    // is on display.
    auto car = [&](const char* n, bool locked, int cash, int video, int level) {
      PlayerAttributes p;
      p.Name = n, p.Locked = locked, p.cashPrice = cash, p.rewardedVideoPrice = video, p.LevelRequired = level;
      p.Speed = 180, p.Info = "Reach career level 5";
      p.PlayerObject = obj(n);
      p.watchVideoText = watchText, p.othervideoText1 = otherText;
      return p;
    };
    screen->Players = {car("Falcon", false, 0, 0, -1), car("Cyber Truck", true, 500, 1, -1), car("Brute", true, 800, 0, -1),
                       car("Comet", true, 0, 0, 5)};
  }
  void Open() {
    screen->gameObject().SetActive(true);
    engine->RunFrames(1);
  }
  // Moves forward only, one car at a time through Next, so every car on the way is really shown;
  // an index at or below the current one does nothing.
  void ShowCar(int index) {
    while (screen->current < index) screen->Next();
  }
};

TEST(Showroom, ArrowsAtTheEndsAndTheShownCarIsTheChosenOne) {
  Showroom f;
  f.Open();
  EXPECT_FALSE(f.prev->activeSelf());
  EXPECT_TRUE(f.next->activeSelf());
  EXPECT_EQ(f.name->text, "Falcon");
  // The car's speed is 180 and the bar is half full, so a full bar stands for 360.
  EXPECT_FLOAT_EQ(f.speed->fillAmount, 0.5f);
  EXPECT_TRUE(f.screen->Players[0].PlayerObject->activeSelf());
  EXPECT_FALSE(f.screen->Players[1].PlayerObject->activeSelf());
  f.ShowCar(3);
  // Showing a car is enough to choose it; no confirming press is made.
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 3);
  EXPECT_TRUE(f.prev->activeSelf());
  EXPECT_FALSE(f.next->activeSelf());
  EXPECT_TRUE(f.screen->Players[3].PlayerObject->activeSelf());
  EXPECT_FALSE(f.screen->Players[0].PlayerObject->activeSelf());
  f.screen->Previous();
  EXPECT_TRUE(f.next->activeSelf());
  EXPECT_EQ(GameManager::Instance().CurrentPlayer, 2);
}

// One row on each side of the fourth car's requirement of level 5: progress 4 keeps it locked, 5
// opens it.
struct LevelGate {
  int progress;
  bool locked;
};

class ShowroomLevelGate : public ::testing::TestWithParam<LevelGate> {};

TEST_P(ShowroomLevelGate, LockFollowsTheCareerProgressWithoutBuyOrVideo) {
  Showroom f;
  f.save.CareerModeLevel = GetParam().progress;
  f.Open();
  f.ShowCar(3);
  bool locked = GetParam().locked;
  EXPECT_EQ(f.screen->Players[3].Locked, locked);
  EXPECT_EQ(f.lock->activeSelf(), locked);
  EXPECT_EQ(f.play->activeSelf(), !locked);
  // This car has neither price nor video, so no offer may appear even while it is locked.
  EXPECT_FALSE(f.buy->activeSelf());
  EXPECT_FALSE(f.video->activeSelf());
  // Career level 5 opens once level 4 is completed.
  EXPECT_EQ(f.info->text, locked ? "Complete career level 4 to unlock" : "");
  // The saved entry stays locked even when the screen shows the car as open, because this lock is
  // worked out from the career level on opening.
  EXPECT_TRUE((*f.save.players)[3].Locked) << "the level lock is never saved";
}

INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomLevelGate, ::testing::Values(LevelGate{4, true}, LevelGate{5, false}));

TEST(Showroom, TheLevelRequirementSpeaksThePlayersLanguage) {
  Showroom f;
  f.save.CareerModeLevel = 1;
  // The language is set before Open so that the text is written in it. It is shared by all tests,
  // hence the return to English at the end.
  ASSERT_TRUE(eng::Localization::SetLanguage("German"));
  f.Open();
  f.ShowCar(3);
  EXPECT_EQ(f.info->text, "Schließe Karrierelevel 4 ab, um freizuschalten");
  eng::Localization::SetLanguage("English");
}

// A shown index outside the catalogue (a call that skips the hidden arrows) changes nothing.
TEST(Showroom, AnIndexOutsideTheCatalogueIsRefused) {
  Showroom f;
  // More than any car's price, so unchanged coins prove that the index was refused and not that
  // money was short.
  f.save.Coins = 5000;
  f.Open();
  f.ShowCar(3);
  eng::LogCapture log;
  // The last car is at index 3, so this step asks for index 4; the two calls after it must then
  // find no car to act on.
  f.screen->Next();
  f.screen->BuyCurrentPlayerWithCashPrice();
  f.screen->UnlockCyberTruckOnRewardedVideoComplete();
  EXPECT_TRUE(log.Contains("Kivo_PlayerSelection: no car at index 4", eng::LogLevel::Error));
  EXPECT_EQ(f.save.Coins, 5000);
  EXPECT_EQ(f.name->text, "Comet") << "the last car stays on show";
  EXPECT_FALSE(eng::Prefs::HasKey("unlockcar4"));
}

TEST(Showroom, LockedCarsOfferBuyingAndAVideoOnlyWhenPriced) {
  Showroom f;
  f.Open();
  f.ShowCar(1);
  EXPECT_TRUE(f.buy->activeSelf());
  EXPECT_TRUE(f.lock->activeSelf());
  EXPECT_FALSE(f.play->activeSelf());
  EXPECT_EQ(f.price->text, "500");
  EXPECT_TRUE(f.video->activeSelf());
  EXPECT_TRUE(f.watchText->activeSelf());
  EXPECT_FALSE(f.otherText->activeSelf());
  // This car has a price but a video price of 0, so only the buy button remains.
  f.ShowCar(2);
  EXPECT_TRUE(f.buy->activeSelf());
  EXPECT_EQ(f.price->text, "800");
  EXPECT_FALSE(f.video->activeSelf());
}

// The two rows lie on either side of the price of 500: exactly enough is accepted and leaves 0,
// one coin less changes nothing.
struct Purchase {
  int coins;
  bool bought;
};

class ShowroomPurchase : public ::testing::TestWithParam<Purchase> {};

TEST_P(ShowroomPurchase, BuysWithEnoughCoinsAndRefusesOneCoinLess) {
  Showroom f;
  f.save.Coins = GetParam().coins;
  f.Open();
  f.ShowCar(1);
  f.screen->BuyCurrentPlayerWithCashPrice();
  bool bought = GetParam().bought;
  EXPECT_EQ(f.save.Coins, bought ? 0 : GetParam().coins);
  EXPECT_EQ(f.screen->Players[1].Locked, !bought);
  // The catalogue drives the screen and the record is what gets saved, so both must change
  // together.
  EXPECT_EQ((*f.save.players)[1].Locked, !bought);
  // Reading a key that was never written gives 0, so the refused purchase is covered by the same
  // line.
  EXPECT_EQ(eng::Prefs::GetInt("unlockcar1"), bought ? 1 : 0);
  EXPECT_EQ(f.play->activeSelf(), bought);
  EXPECT_EQ(f.cash->text, std::to_string(f.save.Coins));
  EXPECT_EQ(f.info->text, bought ? "" : "You don't have enough coins yet!");
  // What was saved is what the next start reads.
  Kivo_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Coins, f.save.Coins);
  EXPECT_EQ((*SaveData::Instance->players)[1].Locked, !bought);
}

INSTANTIATE_TEST_SUITE_P(Showroom, ShowroomPurchase, ::testing::Values(Purchase{500, true}, Purchase{499, false}));

TEST(Showroom, TheBuyButtonShowsWhenTheCoinsFallShortAndFollowsCoinsThatArrive) {
  Showroom f;
  // The screen finds this mark under the buy button when it starts, so it is added before Open.
  // The fixture's other tests run without one, so it is optional.
  eng::GameObject* shortMark = test::Child(f.buy, "NotEnoughCoins");
  const eng::Color authored{0.9f, 0.9f, 0.8f, 1};
  // Set before Open, since this is the colour that must come back once the coins suffice.
  f.price->color = authored;
  f.save.Coins = 499;
  f.Open();
  f.ShowCar(1);  // 500 coins
  EXPECT_TRUE(shortMark->activeSelf());
  // Only a difference from the authored colour is required, which leaves the warning colour free
  // to change.
  EXPECT_NE(f.price->color, authored);
  f.save.Coins += 1;  // paid by the coins offer while the screen is open
  // No method of the screen is called after the coins change, so a plain frame must be enough to
  // notice the 500th coin.
  f.engine->RunFrames(1);
  EXPECT_FALSE(shortMark->activeSelf());
  EXPECT_EQ(f.price->color, authored);
  // The same 500 coins fall short of 800, so the mark returns with the change of car.
  f.ShowCar(2);  // 800 coins
  EXPECT_TRUE(shortMark->activeSelf());
  EXPECT_NE(f.price->color, authored);
}

TEST(Showroom, AVideoUnlocksTheShownCarForGood) {
  Showroom f;
  f.Open();
  f.ShowCar(2);
  // Despite its name the call acts on the car being shown: at index 2 it opens Brute, while Cyber
  // Truck at index 1 stays locked.
  f.screen->UnlockCyberTruckOnRewardedVideoComplete();
  EXPECT_FALSE(f.screen->Players[2].Locked);
  EXPECT_FALSE((*f.save.players)[2].Locked);
  EXPECT_TRUE((*f.save.players)[1].Locked);
  EXPECT_EQ(eng::Prefs::GetInt("unlockcar2"), 1);
  EXPECT_TRUE(f.play->activeSelf());
  EXPECT_FALSE(f.buy->activeSelf());
}

TEST(Showroom, SavedLocksWinOverTheCatalogueAndAShortListIsRebuilt) {
  {
    // Each case has its own block, so the first fixture is torn down before the second one is
    // built.
    Showroom f;
    // The names match no car, so the locks are taken by position: entry 1 is open and opens the
    // second car, which the catalogue has as locked.
    f.save.players = std::make_shared<std::vector<PlayerSaveableAttributes>>(
        std::vector<PlayerSaveableAttributes>{{"a", false}, {"b", false}, {"c", true}, {"d", true}, {"e", true}});
    f.Open();
    EXPECT_FALSE(f.screen->Players[1].Locked);
    EXPECT_EQ(f.save.players->size(), 5u) << "a longer saved list is kept";
  }
  {
    Showroom f;
    // Two entries for four cars: the whole list is rebuilt from the catalogue, so the open lock
    // stored for the second car is lost as well.
    f.save.players = std::make_shared<std::vector<PlayerSaveableAttributes>>(
        std::vector<PlayerSaveableAttributes>{{"a", false}, {"b", false}});
    f.Open();
    ASSERT_EQ(f.save.players->size(), 4u);
    EXPECT_EQ((*f.save.players)[1].Name, "Cyber Truck");
    EXPECT_TRUE((*f.save.players)[1].Locked) << "the catalogue's defaults replace a short list";
  }
}

TEST(Showroom, FreeDriveSetsTheModeAndUnlockAllOpensEveryCar) {
  Showroom f;
  f.Open();
  // Set to true first, so that finding it false shows PlayFreeMode cleared it.
  GameManager::Instance().randomizeVehicleInFreeMode = true;
  f.screen->PlayFreeMode();
  EXPECT_EQ(GameManager::Instance().currentGameMode, GameMode::FREE);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  EXPECT_FALSE(GameManager::Instance().randomizeVehicleInFreeMode);
  EXPECT_TRUE(f.loading->activeSelf());
  f.screen->UnlockAllPlayers();
  // Covers the three cars without a level requirement; the fourth is governed by the career level.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(f.screen->Players[size_t(i)].Locked);
  // The keys go up to 19 although there are only four cars here.
  EXPECT_EQ(eng::Prefs::GetInt("unlockcar19"), 1);
  EXPECT_EQ(eng::Prefs::GetInt("UnlockAllPlayers"), 1);
}

// The real showroom scene: its car button leaves for the level screen with a bar that follows the load.
TEST(Showroom, CareerLoadsTheLevelScreenWithARisingBar) {
  test::MenuFixture f;
  ASSERT_TRUE(f.engine->LoadFirstScene("PlayerSelection"));
  f.engine->RunFrames(2);
  Kivo_PlayerSelection* screen = nullptr;
  for (eng::Component* c : f.engine->AllComponents())
    if (auto* s = dynamic_cast<Kivo_PlayerSelection*>(c)) screen = s;
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->orbitCamera);
  // The reference turns false once the image is destroyed with its scene, which the loop below
  // uses as the sign that the new scene has replaced the old one.
  eng::Ref<eng::Image> bar = screen->Selection_UI.FillBar;
  EXPECT_EQ(bar->fillAmount, 0);
  screen->PlayCareerMode();
  int pending = 0;
  bool loaded = f.engine->RunUntil([&] {
    if (!bar) return true;
    // The load handle does not exist on every frame, so the bar is compared only on frames that
    // have one.
    if (auto& async = screen->async) {
      ++pending;
      // The bar equals the progress until 0.9 and is shown full from there: 0.45 gives 0.45, 0.9
      // gives 1.
      EXPECT_FLOAT_EQ(bar->fillAmount, async->progress >= 0.9f ? 1.0f : async->progress);
    }
    return false;
  }, 600);
  EXPECT_TRUE(loaded);
  // Without this, a load that never exposed its handle would pass with the bar unchecked.
  EXPECT_GT(pending, 0);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "LevelSelection");
  EXPECT_EQ(GameManager::Instance().currentGameMode, GameMode::CAREER);
}

class ShowroomKeys : public menutest::MenuTest {};

// Without a pointer: Tab and the arrows (or a pad's stick) move between the showroom's buttons,
// Return presses the selected one, Escape leaves for the main menu.
TEST_F(ShowroomKeys, KeysAndPadMoveBetweenButtonsReturnPressesEscapeLeaves) {
  // Input state is shared between tests, so anything still held is let go before keys are sent.
  eng::Input::ReleaseAll();
  eng::Application::SetHasBackKey(true);
  Open("PlayerSelection");
  Seconds(1);
  auto* screen = First<Kivo_PlayerSelection>();
  ASSERT_TRUE(screen);
  eng::UiSystem& ui = *eng::UiSystem::Get();
  // Nothing is selected at first, so this press only picks a starting button and the later keys
  // have something to move from.
  eng::UiDriver::PressKey(eng::Key::Tab);
  ASSERT_TRUE(ui.selected()) << "the first key takes the first button";
  eng::Selectable* first = ui.selected();
  eng::UiDriver::PressKey(eng::Key::Right);
  EXPECT_NE(ui.selected(), first);
  eng::Selectable* second = ui.selected();
  // The axis gets one frame while pushed and another after returning to zero, so it acts as a
  // single step and is not still held for the keys that follow.
  eng::Input::SetAxis("Vertical", -1);  // a pad's stick pushed down, and let go
  eng::UiDriver::Frame();
  eng::Input::SetAxis("Vertical", 0);
  eng::UiDriver::Frame();
  EXPECT_NE(ui.selected(), second) << "the stick moves too";

  eng::GameObject* next = screen->Selection_UI.NextBtn.get();
  // Selection is compared by object address. The limit of 20 presses makes an unreachable button
  // fail the next check instead of looping forever.
  for (int i = 0; i < 20 && ui.selected() && &ui.selected()->gameObject() != next; ++i) eng::UiDriver::PressKey(eng::Key::Tab);
  ASSERT_EQ(&ui.selected()->gameObject(), next);
  eng::UiDriver::PressKey(eng::Key::Return);
  // Return on the next arrow must do the same as calling Next: the index moves from 0 to 1 and the
  // name follows.
  EXPECT_EQ(screen->current, 1);
  EXPECT_EQ(screen->Selection_UI.nameText->text, "Cyber Truck");

  Kivo_GameController::FirstGamePlay = false;  // the menu shows itself rather than sending on to a level
  eng::UiDriver::PressKey(eng::Key::Escape);
  EXPECT_EQ(Scene(), "MainMenu");
}

}  // namespace
