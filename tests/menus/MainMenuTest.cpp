// The main menu: the first arrival's jump into a level, the first-visit profile window, the
// profile and coins it shows, its buttons, and the back key with the exit dialog.
#include "menus/Kivo_MainMenu.hpp"

#include "menus/SceneTestSupport.hpp"
#include "menus/PlayerProfileWindow.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "state/Kivo_SaveLoad.hpp"

namespace {

// The tests first put flags and a progress file in place, then open the menu scene and read its
// objects or click them through the UI driver. That order matters because the menu acts on
// FirstGamePlay, the FIRST_TIME key and the saved record as it starts. The base fixture leaves
// FirstGamePlay set and the record empty, so a test that calls Open directly sees a first arrival,
// while OpenMenu gives a later visit.
class MainMenu : public menutest::MenuTest {
 protected:
  // The menu on a later visit (FirstGamePlay clear), its first-visit window already seen
  // unless asked, once its 1 s fade (which holds the pointer) is over.
  void OpenMenu(bool firstVisit = false) {
    // Must be cleared before Open: while it is set, the menu leaves for the GamePlay scene instead
    // of staying up.
    Kivo_GameController::FirstGamePlay = false;
    // Without this key the menu opens the profile window over its buttons, so it has to be written
    // before the scene starts.
    if (!firstVisit) eng::Prefs::SetInt("FIRST_TIME", 1);
    Open("MainMenu");
    menu = First<Kivo_MainMenu>();
    ASSERT_TRUE(menu);
    Seconds(1);
  }
  // A progress file with these changes, loaded as a new process would.
  static void Progress(const std::function<void(SaveData&)>& change) {
    // Starts from a default record, so fields that `change` leaves alone are saved with their
    // defaults. Call this before OpenMenu.
    SaveData::Instance = std::make_shared<SaveData>();
    change(*SaveData::Instance);
    Kivo_SaveLoad::SaveProgress();
    // With the record dropped from memory, what the menu shows has to come from the file.
    SaveData::Instance.reset();
  }
  static void PressBack() {
    eng::UiDriver::PressKey(eng::Key::Escape);
  }
  // Null until OpenMenu has found the component in the loaded scene.
  Kivo_MainMenu* menu = nullptr;
};

TEST_F(MainMenu, TheFirstArrivalOfAProcessGoesStraightIntoALevel) {
  // Open rather than OpenMenu, which would clear FirstGamePlay and so remove the case under test.
  Open("MainMenu");
  EXPECT_TRUE(log.Contains("Working", eng::LogLevel::Info));
  // The scene change shows up one frame after it is asked for; the tests of PlayBtn and CarsBtn
  // wait the same way.
  Frames(1);
  EXPECT_EQ(Scene(), "GamePlay");
  EXPECT_FALSE(eng::Prefs::HasKey("FIRST_TIME")) << "no profile window on the way through";
}

TEST_F(MainMenu, TheFirstVisitOpensTheProfileWindowOnce) {
  OpenMenu(true);
  EXPECT_TRUE(Shown("ProfileWindow"));
  EXPECT_EQ(eng::Prefs::GetInt("FIRST_TIME", 0), 1);
  // A second load in the same engine keeps the prefs, so the key written by the first visit is
  // what holds the window back.
  ASSERT_TRUE(eng::SceneManager::LoadScene("MainMenu"));
  Frames(2);
  EXPECT_FALSE(Shown("ProfileWindow"));
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(MainMenu, ShowsTheTrimmedNameInCapitalsThePictureTheFlagAndTheCoins) {
  Progress([](SaveData& s) {
    // The trailing space is an ideographic one after a plain one, and the é needs a capital too,
    // so handling ASCII alone would fail here.
    s.playerName = "  josé \u3000";
    s.playerAvatarIndex = 3;
    s.language = Language::German;
    s.Coins = 1234;
  });
  OpenMenu();
  EXPECT_EQ(Component<eng::Text>("MenuCanvas/ProfileCard/PlayerName")->text, "JOSÉ");
  EXPECT_EQ(Component<eng::Image>("MenuCanvas/ProfileCard/Avatar")->sprite, "pictures/avatars/avatar_3.png");
  EXPECT_EQ(Component<eng::Image>("MenuCanvas/ProfileCard/Flag")->sprite, "pictures/flags/German.png");
  EXPECT_EQ(Component<eng::Text>("MenuCanvas/Coins/Amount")->text, "1234");
  // Changes only the live record, with no save and no UpdateProfile, so the new amount can only
  // come from the menu's own frame update.
  SaveData::Instance->Coins = 7;
  Frames(1);
  EXPECT_EQ(Component<eng::Text>("MenuCanvas/Coins/Amount")->text, "7") << "redrawn every frame";
}

TEST_F(MainMenu, IndexesOutsideTheirListsAreClampedWhereTheyAreShown) {
  Progress([](SaveData& s) {
    // One index lies above its list and one below: 99 is shown as the last avatar, 8, and -4 as
    // the first language, English.
    s.playerAvatarIndex = 99;
    s.language = Language(-4);
  });
  OpenMenu();
  // Opening has already drawn the profile once; drawing it again lets the count below prove that
  // the warning is not repeated.
  menu->UpdateProfile();
  EXPECT_EQ(Component<eng::Image>("MenuCanvas/ProfileCard/Avatar")->sprite, "pictures/avatars/avatar_8.png");
  EXPECT_EQ(Component<eng::Image>("MenuCanvas/ProfileCard/Flag")->sprite, "pictures/flags/English.png");
  EXPECT_EQ(log.Count("Saved playerAvatarIndex 99 is outside 0..8; using 8"), 1) << "one warning per reader";
  EXPECT_EQ(SaveData::Instance->playerAvatarIndex, 99) << "the stored value is kept";
}

TEST_F(MainMenu, ALanguageWithoutAFlagShowsNoFlag) {
  OpenMenu();
  // With no flags left no language has a picture, and the image must be switched off rather than
  // keep the flag it already shows.
  menu->languages.clear();
  menu->UpdateProfile();
  EXPECT_FALSE(Component<eng::Image>("MenuCanvas/ProfileCard/Flag")->enabled());
}

struct OfferCase {
  const char* name;
  int cars;  // saved car list length; -1: no list
  // Takes effect only when `cars` is above 1, since a shorter list has no car 1 to lock.
  bool carOneLocked;
  bool shown;
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

const OfferCase kOffers[] = {
    {"NoSavedCarList", -1, true, false},
    {"ListTooShort", 1, true, false},
    {"CarOneLocked", 3, true, true},
    {"CarOneUnlocked", 3, false, false},
};

// MainMenu already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SpecialOfferButton : public MainMenu, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(SpecialOfferButton, ShowsOnlyWhileTheSavedCarOneIsLocked) {
  const OfferCase& c = GetParam();
  Progress([&](SaveData& s) {
    if (c.cars < 0) return;
    // All cars start locked, so ListTooShort holds a locked car 0 and still expects no button:
    // only index 1 counts.
    s.players = std::make_shared<std::vector<PlayerSaveableAttributes>>(size_t(c.cars), PlayerSaveableAttributes{"Car", true});
    if (c.cars > 1) (*s.players)[1].Locked = c.carOneLocked;
  });
  OpenMenu();
  EXPECT_EQ(Shown("SpecialOfferBtn"), c.shown);
}

// The case name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(MainMenu, SpecialOfferButton, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainMenu, ButtonsRegisterAnAdActionAndGoWhereTheySay) {
  OpenMenu();
  size_t opened = eng::Application::openedUrls().size();
  ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/RateBtn"));
  ASSERT_EQ(eng::Application::openedUrls().size(), opened + 1);
  EXPECT_EQ(eng::Application::openedUrls().back(), "market://details?id=com.stuntway.game");
  menu->MoreFunBtn();
  EXPECT_EQ(eng::Application::openedUrls().back(), TorviAds::Instance()->moreAppsURL);
  // Each button adds one to the counter: RateBtn makes it 1, MoreFunBtn 2 and PlayBtn, below, 3.
  EXPECT_EQ(eng::Prefs::GetInt("Ad_Action", 0), 2);
  // OpenMenu cleared this flag, so it is set again to show that PlayBtn itself clears it.
  Kivo_GameController::FirstGamePlay = true;
  ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/PlayBtn"));
  EXPECT_FALSE(Kivo_GameController::FirstGamePlay);
  EXPECT_EQ(eng::Prefs::GetInt("Ad_Action", 0), 3);
  Frames(1);
  EXPECT_EQ(Scene(), "PlayerSelection");
}

TEST_F(MainMenu, TheCarButtonLoadsTheCarsScene) {
  OpenMenu();
  ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/CarsBtn"));
  Frames(1);
  EXPECT_EQ(Scene(), "Cars");
}

TEST_F(MainMenu, TheBackKeyOpensTheExitDialogAndClosesTheWindowOnTop) {
  // The fixture resets this to false, so the back key has to be switched on for this test.
  eng::Application::SetHasBackKey(true);
  OpenMenu();
  ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/SettingsBtn"));
  EXPECT_TRUE(Shown("SettingsWindow"));
  PressBack();
  EXPECT_FALSE(Shown("SettingsWindow")) << "the window on top takes the back key";
  EXPECT_FALSE(Shown("ExitDialog")) << "and the menu does not";
  PressBack();
  EXPECT_TRUE(Shown("ExitDialog"));
  PressBack();
  EXPECT_FALSE(Shown("ExitDialog")) << "back on the exit dialog is its no";
  // The press before closed the dialog, so it is opened once more to reach its Yes button.
  PressBack();
  ASSERT_TRUE(eng::UiDriver::Click("ExitDialog/Panel/Yes"));
  EXPECT_TRUE(eng::Application::quitRequested());
}

TEST_F(MainMenu, KeysMoveTheSelectionInsideAnOpenWindowOnly) {
  OpenMenu();
  ASSERT_TRUE(eng::UiDriver::Click("MenuCanvas/HelpBtn"));
  eng::UiDriver::PressKey(eng::Key::Tab);
  eng::UiDriver::PressKey(eng::Key::Tab);
  eng::UiDriver::PressKey(eng::Key::Return);
  EXPECT_FALSE(Shown("HelpWindow")) << "Tab went round the help window's two buttons and Return pressed one";
  // The menu behind has buttons that load other scenes; staying here shows that Return did not
  // reach one of them.
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(MainMenu, ResetSaveDataStartsANewGameFile) {
  Progress([](SaveData& s) { s.Coins = 500; });
  OpenMenu();
  menu->ResetSaveData();
  EXPECT_EQ(SaveData::Instance->Coins, 0);
  // A blank record is loaded from the file: had the reset changed memory alone, the saved 500
  // coins would come back.
  SaveData::Instance = std::make_shared<SaveData>();
  Kivo_SaveLoad::LoadProgress();
  EXPECT_EQ(SaveData::Instance->Coins, 0);
}

}  // namespace
