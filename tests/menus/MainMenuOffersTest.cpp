// The main menu's car badge and the special offer for car 1, alone and as the main menu places them.
#include <gtest/gtest.h>

#include "menus/MenuTestSupport.hpp"
#include "menus/SceneTestSupport.hpp"
#include "menus/SpecialOffer.hpp"
#include "menus/notificationCarsHandler.hpp"
#include "platform/engine/Log.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiDriver.hpp"
#include "state/Kivo_SaveLoad.hpp"

namespace {

struct Badge : test::MenuFixture {
  notificationCarsHandler* badge = nullptr;
  eng::Text* count = nullptr;
  Badge() {
    eng::GameObject* g = eng::GameObject::Create("Badge");
    g->SetActive(false);
    badge = g->AddComponent<notificationCarsHandler>();
    count = test::WithComponent<eng::Text>("Count", g);
    badge->TotalAvailableCars = count;
    badge->cars.assign(20, CarsAttributes{100000, false});
  }
  ~Badge() { notificationCarsHandler::Instance = nullptr; }
  void Open() {
    badge->gameObject().SetActive(true);
    engine->RunFrames(1);
  }
};

TEST(CarBadge, CountsVideoCarsAndAffordableCarsThatAreNotOwned) {
  Badge f;
  f.save.Coins = 0;
  f.badge->cars[0] = {0, true};     // car 0 is always owned: never counted
  f.badge->cars[3] = {900, true};   // a video unlock counts without coins
  f.badge->cars[5] = {500, false};  // too dear for now
  f.badge->cars[7] = {900, true};
  eng::Prefs::SetInt("unlockcar7", 1);  // already unlocked
  f.Open();
  EXPECT_EQ(eng::Prefs::GetInt("unlockcar0"), 1);
  EXPECT_TRUE(eng::Prefs::HasKey("unlockcar19"));
  EXPECT_EQ(notificationCarsHandler::Instance.get(), f.badge);
  EXPECT_EQ(f.count->text, "1");
  f.save.Coins = 500;
  f.badge->UpdateNotifications();
  EXPECT_EQ(f.count->text, "2");
  EXPECT_TRUE(f.badge->gameObject().activeSelf());
}

// A badge listing fewer cars than the twenty keys counts the ones it lists.
TEST(CarBadge, AShortListCountsOnlyTheCarsItDescribes) {
  Badge f;
  f.badge->cars = std::vector<CarsAttributes>(3, CarsAttributes{0, true});
  eng::LogCapture log;
  f.Open();
  EXPECT_EQ(f.count->text, "2") << "cars 1 and 2; car 0 is owned";
  EXPECT_TRUE(log.Contains("notificationCarsHandler: 3 cars listed of 20; the others are not counted", eng::LogLevel::Warning));
}

TEST(CarBadge, HidesItselfWhenNothingCanBeUnlocked) {
  Badge f;
  f.Open();
  EXPECT_EQ(f.count->text, "0");
  EXPECT_FALSE(f.badge->gameObject().activeSelf());
}

struct Offer : test::MenuFixture {
  SpecialOffer* offer = nullptr;
  eng::Text* info = nullptr;
  Offer() {
    offer = test::WithComponent<SpecialOffer>("SpecialOffer");
    info = test::WithComponent<eng::Text>("Info", &offer->gameObject());
    offer->infoText = info;
    save.players = std::make_shared<std::vector<PlayerSaveableAttributes>>(
        std::vector<PlayerSaveableAttributes>{{"Falcon", false}, {"Cyber Truck", true}});
  }
};

TEST(SpecialOffer, CoinsBuyCarOneAndTheDialogClosesTwoSecondsLater) {
  Offer f;
  f.save.Coins = 3000;
  f.offer->UnlockCyberTruckWithCoins(3000);
  EXPECT_EQ(f.save.Coins, 0);
  EXPECT_FALSE((*f.save.players)[1].Locked);
  EXPECT_EQ(eng::Prefs::GetInt("unlockcar1"), 1);
  EXPECT_EQ(f.info->text, "Congratulations! You have unlocked Cyber Truck!");
  f.engine->RunFrames(110);
  EXPECT_TRUE(f.offer->gameObject().activeSelf());
  f.save.Coins = 3000;
  f.offer->UnlockCyberTruckWithCoins(3000);  // already owned: nothing is charged
  EXPECT_EQ(f.save.Coins, 3000);
  f.engine->RunFrames(20);
  EXPECT_FALSE(f.offer->gameObject().activeSelf());
}

TEST(SpecialOffer, TooFewCoinsIsRefusedInRedAndTheDialogStays) {
  Offer f;
  f.save.Coins = 2999;
  f.offer->UnlockCyberTruckWithCoins(3000);
  EXPECT_EQ(f.save.Coins, 2999);
  EXPECT_TRUE((*f.save.players)[1].Locked);
  EXPECT_EQ(f.info->text, "You dont have enough coins!");
  EXPECT_EQ(f.info->color.r, 1);
  EXPECT_EQ(f.info->color.g, 0);
  f.engine->RunFrames(200);
  EXPECT_TRUE(f.offer->gameObject().activeSelf());
}

// Before the showroom has first saved its car list there is no car 1 to sell.
TEST(SpecialOffer, BeforeTheCarListIsSavedNothingIsSoldOrCharged) {
  Offer f;
  f.save.players = nullptr;
  f.save.Coins = 5000;
  eng::LogCapture log;
  f.offer->UnlockCyberTruckWithCoins(3000);
  f.offer->UnlockCyberTruckOnRewardedVideoComplete();
  EXPECT_EQ(f.save.Coins, 5000);
  EXPECT_FALSE(eng::Prefs::HasKey("unlockcar1"));
  EXPECT_EQ(log.Count("SpecialOffer: the saved car list has no car 1"), 2);
  f.engine->RunFrames(150);
  EXPECT_TRUE(f.offer->gameObject().activeSelf()) << "the dialog stays open";
}

TEST(SpecialOffer, AVideoUnlocksCarOne) {
  Offer f;
  f.offer->UnlockCyberTruckOnRewardedVideoComplete();
  EXPECT_FALSE((*f.save.players)[1].Locked);
  EXPECT_EQ(eng::Prefs::GetInt("unlockcar1"), 1);
  f.engine->RunFrames(121);
  EXPECT_FALSE(f.offer->gameObject().activeSelf());
}

class MainMenuOffers : public menutest::MenuTest {
 protected:
  // A returning player's main menu: progress saved with `coins` (and the car list, when given),
  // past the first visit, one second after it opened.
  void OpenAsReturningPlayer(int coins, std::shared_ptr<std::vector<PlayerSaveableAttributes>> players = nullptr) {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Coins = coins;
    if (players) SaveData::Instance->players = std::move(players);
    Kivo_SaveLoad::SaveProgress();
    SaveData::Instance.reset();
    Kivo_GameController::FirstGamePlay = false;
    eng::Prefs::SetInt("FIRST_TIME", 1);
    Open("MainMenu");
    Seconds(1);
  }
};

// The menu's badge counts on the car button, its offer button opens the dialog, and buying there
// unlocks car 1 for the dialog's price and takes the offer's button away.
TEST_F(MainMenuOffers, TheBadgeCountsAndTheOfferButtonSellsCarOne) {
  OpenAsReturningPlayer(
      2000, std::make_shared<std::vector<PlayerSaveableAttributes>>(size_t(20), PlayerSaveableAttributes{"Car", true}));

  eng::Text* count = Component<eng::Text>("MenuCanvas/CarsBtn/CarBadge/Count");
  ASSERT_TRUE(count) << "the badge on the car button";
  EXPECT_GT(std::stoi(count->text), 0);
  EXPECT_EQ(notificationCarsHandler::Instance.get(), First<notificationCarsHandler>());

  ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/SpecialOfferBtn"));
  ASSERT_TRUE(Shown("SpecialOfferDialog"));
  ASSERT_TRUE(eng::UiDriver::Click("SpecialOfferDialog/Panel/Buy"));
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  EXPECT_FALSE((*SaveData::Instance->players)[1].Locked);
  EXPECT_FALSE(Shown("SpecialOfferBtn"));
  Seconds(2.1);
  EXPECT_FALSE(Shown("SpecialOfferDialog"));
}

// The coins offer beside the menu's buttons pays its coins for a watched video, and the menu's
// windows draw over it.
TEST_F(MainMenuOffers, TheCoinsOfferPaysAndStaysUnderTheWindows) {
  ASSERT_EQ(eng::ServiceHost::Get().Configure("rewarded.latency=0.2,rewarded.duration=1"), "");
  OpenAsReturningPlayer(50);
  ASSERT_TRUE(Shown("CoinsOffer")) << "placed on the main menu";
  ASSERT_TRUE(eng::UiDriver::Click("CoinsOffer/Widget/Dialog/WatchBtn"));
  Seconds(3);
  EXPECT_EQ(SaveData::Instance->Coins, 1050);

  auto* offer = Component<eng::Canvas>("CoinsOffer");
  ASSERT_TRUE(offer);
  for (const char* window : {"SettingsWindow", "ProfileWindow", "ExitDialog", "SpecialOfferDialog"}) {
    eng::GameObject* g = FindAny(window);
    ASSERT_TRUE(g) << window;
    auto* canvas = g->GetComponent<eng::Canvas>();
    ASSERT_TRUE(canvas) << window;
    EXPECT_GT(canvas->sortingOrder, offer->sortingOrder) << window;
  }
}

}  // namespace
