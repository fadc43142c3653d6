// The splash: the halves of WaitTime, the language screen on the first run only, and the saved
// language applied on later runs.
#include "startup/Kivo_SplashScreen.hpp"

#include "menus/SceneTestSupport.hpp"
#include "platform/engine/Prefs.hpp"
#include "state/Kivo_SaveLoad.hpp"

namespace {

const char* kBannerLine = "Show Banner Called ----------> Sequence ID : 0 | Scene : Main Menu";

class Splash : public menutest::MenuTest {
 protected:
  // The splash with `waitTime`, set before its first frame.
  void OpenSplash(float waitTime) {
    ASSERT_TRUE(fx.engine->LoadFirstScene("SplashScreen"));
    ASSERT_TRUE(First<Kivo_SplashScreen>());
    First<Kivo_SplashScreen>()->WaitTime = waitTime;
    Frames(1);
  }
  static bool LanguageScreenShown() { return Shown("LanguagePanel"); }
};

TEST_F(Splash, BannerAtHalfTheWaitAndTheMenuAtTheEnd) {
  Kivo_GameController::FirstGamePlay = false;  // the menu stays instead of going on into a level
  OpenSplash(4);
  EXPECT_TRUE(GameManager::Instance().Initialized);
  ASSERT_TRUE(SaveData::Instance);
  Seconds(1.95);
  EXPECT_EQ(log.Count(kBannerLine), 0);
  Seconds(0.1);
  EXPECT_EQ(log.Count(kBannerLine), 1);
  Seconds(1.9);
  EXPECT_EQ(Scene(), "SplashScreen");
  Seconds(0.1);
  EXPECT_EQ(Scene(), "MainMenu");
}

TEST_F(Splash, TheFirstRunShowsTheLanguageScreenAndMarksItOffered) {
  OpenSplash(4);
  Seconds(1.9);
  EXPECT_FALSE(LanguageScreenShown());
  Seconds(0.15);
  EXPECT_TRUE(LanguageScreenShown());
  EXPECT_EQ(eng::Prefs::GetInt("LANGUAGE_SELECTED", 0), 1) << "set when shown, not when a language is chosen";
}

TEST_F(Splash, LaterRunsApplyTheSavedLanguageInsteadOfTheScreen) {
  eng::Prefs::SetInt("LANGUAGE_SELECTED", 1);
  SaveData::Instance = std::make_shared<SaveData>();
  SaveData::Instance->language = Language::Hindi;
  Kivo_SaveLoad::SaveProgress();
  OpenSplash(4);
  Seconds(2.05);
  EXPECT_FALSE(LanguageScreenShown());
  EXPECT_EQ(eng::Localization::language(), "Hindi");
}

}  // namespace
