// The banner's strip across the top of the screen: while it shows, nothing a player reads or
// presses on a menu screen, the driving screen, or a dialog over one, lies under it; once it
// hides, the top bars are back at the top.
#include <string>
#include <utility>
#include <vector>

#include "menus/SceneTestSupport.hpp"
#include "platform/ads/UiAdPresenter.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

class BannerStrip : public menutest::MenuTest {
 protected:
  void ShowBanner() { ads.ShowBanner("banner-unit", "TestNetwork", {0, 0, 0, 1}, eng::BannerPosition::TopCenter); }
  void HideBanner() { ads.HideBanner("banner-unit"); }

  static eng::Rect RectOf(const std::string& path) {
    eng::GameObject* g = Find(path);
    eng::RectTransform* r = g ? g->GetComponent<eng::RectTransform>() : nullptr;
    if (!r) ADD_FAILURE() << "no active element " << path;
    return r ? r->rect() : eng::Rect{};
  }

  static std::string PathOf(const eng::GameObject& g) {
    const eng::Transform* parent = g.transform().parent();
    return parent ? PathOf(parent->gameObject()) + "/" + g.name : g.name;
  }

  // Paths of the active texts and controls below the banner's canvas that reach into the strip
  // or off the bottom of the screen.
  static std::vector<std::string> OutOfTheFreeArea() {
    eng::UiSystem::Get()->UpdateLayout();
    const float stripBottom = RectOf("BannerStrip/Strip").y;
    std::vector<std::string> covered;
    for (eng::Component* c : eng::Engine::Get().AllComponents()) {
      if (!dynamic_cast<eng::Text*>(c) && !dynamic_cast<eng::Selectable*>(c)) continue;
      eng::GameObject& g = c->gameObject();
      auto* r = g.GetComponent<eng::RectTransform>();
      auto* canvas = g.GetComponentInParent<eng::Canvas>();
      if (!g.activeInHierarchy() || !r || !canvas || canvas->sortingOrder >= 31000) continue;
      const eng::Rect& rect = r->rect();
      if (rect.y + rect.height > stripBottom + 0.5f || rect.y < -0.5f) covered.push_back(PathOf(g));
    }
    return covered;
  }

  eng::UiAdPresenter ads;
};

TEST_F(BannerStrip, KeepsClearOfEveryMenuScreenAndDialog) {
  struct Screen {
    const char* scene;
    std::vector<const char*> dialogs;  // opened one at a time over the screen
    std::vector<std::pair<const char*, const char*>> stacked;  // upper, lower: must not overlap
  };
  const Screen screens[] = {
      {"PlayerSelection",
       {},
       {{"Showroom/Canvas/BackBtn", "Showroom/Canvas/Stats"}, {"Showroom/Canvas/Stats", "Showroom/Canvas/NextBtn"}}},
      {"LevelSelection",
       {},
       {{"LevelScreen/Canvas/UnlockAllBtn", "LevelScreen/Canvas/Environments"},
        {"LevelScreen/Canvas/Environments", "LevelScreen/Canvas/Stripe"}}},
      {"MainMenu",
       {"ProfileWindow", "SettingsWindow", "HelpWindow", "MoreGamesWindow", "SpecialOfferDialog", "ExitDialog",
        "LanguagePanel", "DailyRewards"},
       {}},
      {"GamePlay",
       {"PauseMenu", "HelpScreen", "GameExit", "LevelComplete", "RaceComplete", "TimeTrialComplete", "FinalComplete",
        "LevelFailed", "OpponentScreen", "ReviveOffer"},
       {{"HUD/InstructionPlate", "Level1/Tutorial/MsgPanel"}}},
  };
  Kivo_GameController::FirstGamePlay = false;  // the menu shows itself instead of starting a level
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  GameManager::Instance().CurrentLevel = 1;  // the level with the tutorial's messages
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.scene);
    ASSERT_TRUE(eng::SceneManager::LoadScene(s.scene));
    Frames(2);
    for (const char* name : s.dialogs) FindAny(name)->SetActive(false);
    ShowBanner();
    EXPECT_EQ(OutOfTheFreeArea(), std::vector<std::string>{});
    for (const char* name : s.dialogs) {
      SCOPED_TRACE(name);
      FindAny(name)->SetActive(true);
      EXPECT_EQ(OutOfTheFreeArea(), std::vector<std::string>{});
      FindAny(name)->SetActive(false);
    }
    for (auto& [upper, lower] : s.stacked) {
      const eng::Rect a = RectOf(upper), b = RectOf(lower);
      EXPECT_GE(a.y, b.y + b.height) << upper << " reaches down into " << lower;
    }
    HideBanner();
  }
}

TEST_F(BannerStrip, TheTopBarsMoveDownWhileItShowsAndBackWhenItHides) {
  const char* bars[][2] = {{"PlayerSelection", "Showroom/Canvas/BackBtn"}, {"LevelSelection", "LevelScreen/Canvas/Coins"}};
  for (auto& [scene, bar] : bars) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(eng::SceneManager::LoadScene(scene));
    Frames(2);
    eng::UiSystem* ui = eng::UiSystem::Get();
    const float screenTop = ui->screenSize().y;
    ui->UpdateLayout();
    const eng::Rect alone = RectOf(bar);
    EXPECT_GT(alone.y + alone.height, screenTop - 30) << "at the top without a banner";
    ShowBanner();
    ui->UpdateLayout();
    const eng::Rect strip = RectOf("BannerStrip/Strip");
    EXPECT_EQ(RectOf(bar).y, alone.y - strip.height);
    HideBanner();
    ui->UpdateLayout();
    EXPECT_EQ(RectOf(bar).y, alone.y);
  }
}

}  // namespace
