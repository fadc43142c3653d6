// The level screen: button order, open and closed levels by mode and progress, best times and
// the level totals.
#include "menus/Kivo_LevelSelection.hpp"

#include <gtest/gtest.h>

#include <set>

#include "menus/MenuTestSupport.hpp"
#include "menus/SceneTestSupport.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Prefs.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace {

// Builds a level screen with one button per given name, under an inactive root, so a test can set
// mode, progress, best times and lock settings before Open starts it. The screen then turns its
// active, numbered buttons into an ordered level list, and the tests read the result from each
// button's child texts and lock object. Progress and level totals live in shared state, some of it
// static, so tests that change a total put it back. The last tests use the real scene and drive it
// with keys alone.
struct LevelScreen : test::MenuFixture {
  Kivo_LevelSelection* screen = nullptr;
  eng::GameObject *panel = nullptr, *unlockAll = nullptr;

  explicit LevelScreen(std::vector<std::string> names = {"1", "2", "3", "4", "5", "6"}) {
    eng::GameObject* root = eng::GameObject::Create("LevelScreen");
    root->SetActive(false);
    screen = root->AddComponent<Kivo_LevelSelection>();
    panel = test::Child(root, "CareerPanel");
    unlockAll = test::Child(root, "UnlockAll");
    for (const std::string& n : names) {
      eng::GameObject* b = test::Child(panel, n);
      b->AddComponent<eng::Button>();
      test::WithComponent<eng::Text>("Number", b);
      test::WithComponent<eng::Text>("BestTime", test::Child(b, "Frame"));
      test::Child(b, "Lock");
    }
    // One panel serves both modes, so a change of mode alters only which progress and best times
    // are used, not the buttons.
    screen->careerModeLevelsPanel = screen->multiplayerModeLevelsPanel = screen->LevelsPanel = panel;
    screen->UnlockAllLevelsBtn = unlockAll;
    // With this on, progress decides which levels are open; tests that are not about locks turn it
    // off.
    screen->Locked = true;
  }
  void Open() {
    screen->gameObject().SetActive(true);
    engine->RunFrames(10);  // the opening waits 0.1 s of real time
  }
  eng::Button* Button(const std::string& name) {
    return panel->transform().Find(name)->gameObject().GetComponent<eng::Button>();
  }
  // Relies on "Number" being the first child the constructor adds to a button.
  static std::string Number(eng::Button* b) {
    return b->transform().children().front()->gameObject().GetComponent<eng::Text>()->text;
  }
  static std::string Best(eng::Button* b) {
    return b->transform().Find("Frame/BestTime")->gameObject().GetComponent<eng::Text>()->text;
  }
  // Relies on "Lock" being the last child, so a child added after it in the constructor would
  // break this.
  static bool Lock(eng::Button* b) { return b->transform().children().back()->gameObject().activeSelf(); }
};

// Whole hours are dropped: 3725 s is 1 h 2 min 5 s and reads 02:05. Fractions are cut, not
// rounded, so 59.99 stays 00:59, and a negative time reads as zero.
TEST(LevelScreen, BestTimesAreMinutesAndSecondsWithinTheHour) {
  for (auto [seconds, text] : std::vector<std::pair<float, const char*>>{
           {75.4f, "01:15"}, {0, "00:00"}, {3725, "02:05"}, {59.99f, "00:59"}, {-3, "00:00"}})
    EXPECT_EQ(Kivo_LevelSelection::FormatBestTime(seconds), text) << seconds;
}

// Both counters are given so that a row can show the unused one has no effect: TIME_TRIAL with
// career 3 and multiplayer 9 opens 3, so it follows the career.
struct Progress {
  GameMode mode;
  int career, multiplayer;
  int open;  // levels 1..open are open
};

class LevelScreenProgress : public ::testing::TestWithParam<Progress> {};

TEST_P(LevelScreenProgress, OpensLevelsUpToTheProgressOfTheMode) {
  LevelScreen f;
  Progress p = GetParam();
  GameManager::Instance().currentGameMode = p.mode;
  f.save.CareerModeLevel = p.career;
  // The first entry of each best-time list belongs to level 1, and the two lists differ so that
  // the text shows which one was read.
  f.save.MultiplayerModeLevel = p.multiplayer;
  (*f.save.careerLevelBestTime)[0] = 75.4f;
  (*f.save.multiplayerLevelBestTime)[0] = 3725;
  f.Open();
  ASSERT_EQ(f.screen->LevelButtons.size(), 6u);
  for (int level = 1; level <= 6; ++level) {
    eng::Button* b = f.Button(std::to_string(level));
    // Progress may exceed the number of buttons: career level 9 with six buttons simply opens all
    // six.
    bool open = level <= p.open;
    EXPECT_EQ(b->interactable, open) << level;
    EXPECT_EQ(f.Lock(b), !open) << level;
    EXPECT_EQ(LevelScreen::Number(b), open ? std::to_string(level) : "") << level;
    // Level 1 is left out here because it has a stored time, which is checked after the loop.
    if (open && level > 1) {
      EXPECT_EQ(LevelScreen::Best(b), "BEST: 00:00");
    }
    if (!open) {
      EXPECT_EQ(LevelScreen::Best(b), "");
    }
  }
  if (p.open >= 1) {
    // Multiplayer reads its own list, 3725 s as 02:05; career and time trial both read the career
    // list, 75.4 s as 01:15.
    EXPECT_EQ(LevelScreen::Best(f.Button("1")), p.mode == GameMode::MULTIPLAYER ? "BEST: 02:05" : "BEST: 01:15");
  }
}

INSTANTIATE_TEST_SUITE_P(LevelScreen, LevelScreenProgress,
                         ::testing::Values(Progress{GameMode::CAREER, 3, 1, 3}, Progress{GameMode::CAREER, 9, 1, 6},
                                           Progress{GameMode::MULTIPLAYER, 1, 2, 2},
                                           Progress{GameMode::TIME_TRIAL, 3, 9, 3}));

// A saved best-time list shorter than the buttons (a layout with more levels than an old file)
// shows no time for the levels it lacks.
TEST(LevelScreen, ABestTimeListShorterThanTheButtonsReadsAsNoTime) {
  LevelScreen f;
  f.screen->Locked = false;
  // Two entries for six buttons: level 2 reads the last one, and from level 3 on the index would
  // lie past the end.
  f.save.careerLevelBestTime = std::make_shared<std::vector<float>>(std::vector<float>{75.4f, 30});
  f.Open();
  EXPECT_EQ(LevelScreen::Best(f.Button("2")), "BEST: 00:30");
  EXPECT_EQ(LevelScreen::Best(f.Button("3")), "BEST: 00:00");
  EXPECT_EQ(LevelScreen::Best(f.Button("6")), "BEST: 00:00");
}

TEST(LevelScreen, ButtonsAreOrderedByTheirNumberAndInactiveOnesLeftOut) {
  // Sorted as numbers the usable names are 1, 2, 10; sorted as text, 10 would come before 2.
  LevelScreen f({"10", "2", "1", "7", "x"});
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  f.screen->Locked = false;
  // Must happen before Open, since the level list is made from the buttons active at that moment.
  f.Button("7")->gameObject().SetActive(false);
  eng::LogCapture log;
  f.Open();
  EXPECT_TRUE(log.Contains("Kivo_LevelSelection: level button 'x' is not named by a number; it is left out",
                           eng::LogLevel::Error));
  ASSERT_EQ(f.screen->LevelButtons.size(), 3u);
  // A level's number is its place in the sorted list, so the button named 10 becomes level 3 and
  // pressing it chooses level 3.
  EXPECT_EQ(LevelScreen::Number(f.Button("10")), "3");
  EXPECT_EQ(LevelScreen::Number(f.Button("2")), "2");
  EXPECT_EQ(LevelScreen::Number(f.Button("7")), "");
  f.Button("10")->Press();
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
}

TEST(LevelScreen, OpeningFixesTheTotalsAndUnlockAllOpensEveryLevel) {
  LevelScreen f;
  GameManager::Instance().currentGameMode = GameMode::CAREER;
  // One fewer than the six buttons, so the last button lies beyond the playable range.
  f.screen->careerModePlayableLevels = 5;
  f.Open();
  EXPECT_EQ(GameManager::totalCareerModeLevelsCount, 5);
  EXPECT_EQ(f.screen->PlayableLevels, 5);
  EXPECT_FALSE(f.Button("2")->interactable);
  f.screen->UnlockAllLevels();
  // Unlocking raises the progress to the total fixed on opening, not to the number of buttons.
  EXPECT_EQ(f.save.CareerModeLevel, 5);
  EXPECT_TRUE(f.Button("5")->interactable);
  EXPECT_FALSE(f.Button("6")->interactable) << "beyond the playable levels";
  // The button remains for the rest of this visit; the stored flag hides it at the next opening.
  EXPECT_TRUE(f.unlockAll->activeSelf());
  EXPECT_EQ(eng::Prefs::GetInt("UnlockAllLevels"), 1);
  // The total is static and would otherwise carry 5 into later tests.
  GameManager::totalCareerModeLevelsCount = 100;
}

TEST(LevelScreen, UnlockAllIsHiddenOnceUsed) {
  LevelScreen f;
  // Set before Open, because the flag decides the button's visibility as the screen opens.
  eng::Prefs::SetInt("UnlockAllLevels", 1);
  f.Open();
  EXPECT_FALSE(f.unlockAll->activeSelf());
  GameManager::totalCareerModeLevelsCount = 100;
}

class LevelScreenKeys : public menutest::MenuTest {};

// Tab goes round the open buttons only (closed levels and locked environments are passed over),
// Return plays the selected level, and Escape goes back to the showroom.
TEST_F(LevelScreenKeys, TabPassesOverClosedButtonsReturnPlaysEscapeGoesBack) {
  eng::Input::ReleaseAll();
  eng::Application::SetHasBackKey(true);
  Open("LevelSelection");
  // Gives the screen time to finish its delayed opening, before which the buttons are not ready.
  Seconds(1);
  eng::UiSystem& ui = *eng::UiSystem::Get();
  std::set<std::string> visited;
  eng::Selectable* levelOne = nullptr;
  // Twelve presses are three full rounds of the four expected stops; the set drops repeats, so a
  // closed button reached at any point would show up as an extra name.
  for (int i = 0; i < 12; ++i) {
    eng::UiDriver::PressKey(eng::Key::Tab);
    ASSERT_TRUE(ui.selected());
    EXPECT_TRUE(ui.selected()->IsInteractable()) << ui.selected()->gameObject().name;
    visited.insert(ui.selected()->gameObject().name);
    if (ui.selected()->gameObject().name == "1") levelOne = ui.selected();
  }
  EXPECT_EQ(visited, (std::set<std::string>{"BackBtn", "UnlockAllBtn", "Sunny", "1"}));
  ASSERT_TRUE(levelOne);
  // The Tab loop may end on another button, so level 1 is selected directly before Return.
  levelOne->Select();
  eng::UiDriver::PressKey(eng::Key::Return);
  EXPECT_EQ(GameManager::Instance().CurrentLevel, 1);
  // The press only starts the load, so frames must run until the scene has changed.
  EXPECT_TRUE(fx.engine->RunUntil([&] { return Scene() == "GamePlay"; }, 300));

  // The first half has left for gameplay, so the screen is opened afresh to try Escape.
  Open("LevelSelection");
  Seconds(1);
  eng::UiDriver::PressKey(eng::Key::Escape);
  EXPECT_EQ(Scene(), "PlayerSelection");
}

}  // namespace
