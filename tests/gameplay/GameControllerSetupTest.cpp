// The level controller's set-up: which level and car a start plays, the level lists of each
// mode, and what happens to level numbers and cars the lists do not have.
#include "gameplay/GameplayTestSupport.hpp"
#include <algorithm>
#include <set>

#include "platform/ui/CanvasGroup.hpp"

namespace gameplaytest {
namespace {

using SetupTest = GameplayTest;

// Starts a level controller in a small scene built in code, under process-wide state chosen by the
// test, and reads back the level, car, panels and log lines that follow. State has to be in place
// before StartController, which activates the controller and runs one frame, so set-up is over
// when it returns. The fixture turns FirstGamePlay off, so tests of the first gameplay turn it on
// themselves. A setup callback runs while the controller's object is still inactive, so its
// changes are there when the controller starts.
TEST_F(SetupTest, FreshInstallationFirstPlaysTheStartLevelWithCar17InCareerAndSunny) {
  Kivo_GameController::FirstGamePlay = true;
  gm.currentGameMode = GameMode::FREE;
  gm.currentSelectedEnvironment = EnvironmentEnum::NIGHT;
  gm.CurrentLevel = 3;
  // Car indexes count from 0, so 18 templates are the fewest that contain car 17.
  Kivo_GameController& c = StartController(3, 18);
  EXPECT_EQ(c.currentLevel, 1);
  EXPECT_EQ(gm.CurrentPlayer, 17);
  EXPECT_EQ(gm.CurrentLevel, 3) << "the process-wide level number is left as it was";
  EXPECT_EQ(gm.currentGameMode, GameMode::CAREER);
  EXPECT_EQ(gm.currentSelectedEnvironment, EnvironmentEnum::SUNNY);
  EXPECT_EQ(eng::Prefs::GetInt("FirstTime"), 1);
  ASSERT_TRUE(c.player);
  EXPECT_EQ(c.player->name, "Nova");
  EXPECT_EQ(c.player->tag, "Player");
  EXPECT_TRUE(c.Levels[0].LevelObject->activeSelf());
  EXPECT_TRUE(log.Contains("First Gameplay Levelc=1"));
}

// A level chosen before the load (the menus, the command line) is the only one the gameplay
// scene builds; the first gameplay since start-up picks its level from the progress as it
// loads, so that load builds every level.
TEST_F(SetupTest, TheGameplaySceneBuildsOnlyTheChosenLevelOnceItIsKnown) {
  for (bool first : {false, true}) {
    SCOPED_TRACE(first ? "first gameplay" : "chosen level");
    // State is set again on each pass because a start can rewrite it: a first gameplay on a fresh
    // profile moves the mode to career.
    Kivo_GameController::FirstGamePlay = first;
    gm.currentGameMode = GameMode::MULTIPLAYER;
    gm.CurrentLevel = 2;
    ASSERT_TRUE(fx.engine->LoadFirstScene("GamePlay"));
    eng::GameObject* g = eng::GameObject::Find("GameController");
    auto* c = g ? g->GetComponent<Kivo_GameController>() : nullptr;
    ASSERT_TRUE(c);
    size_t built = 0;
    // Counting both lists also catches a career level built next to the chosen race.
    for (const auto* list : {&c->Levels, &c->multiplayerLevels})
      for (const Level_Data& level : *list) built += level.LevelObject ? 1 : 0;
    EXPECT_EQ(built, first ? c->Levels.size() + c->multiplayerLevels.size() : 1u);
    EXPECT_TRUE(c->multiplayerLevels.at(1).LevelObject && c->multiplayerLevels.at(1).playerSpawnPoint);
  }
}

TEST_F(SetupTest, LaterFirstGameplaysPlayTheCareerLevelReachedWithTheChosenCar) {
  Kivo_GameController::FirstGamePlay = true;
  // With FirstTime already stored, the level comes from the saved career progress and the chosen
  // car stays, instead of level 1 with car 17.
  eng::Prefs::SetInt("FirstTime", 1);
  SaveData::Instance->CareerModeLevel = 2;
  gm.CurrentPlayer = 1;
  Kivo_GameController& c = StartController(3, 2);
  EXPECT_EQ(c.currentLevel, 2);
  EXPECT_EQ(gm.CurrentPlayer, 1);
  EXPECT_EQ(c.player->name, "Cyber Truck");
  EXPECT_TRUE(c.Levels[1].LevelObject->activeSelf());
  EXPECT_FALSE(c.Levels[0].LevelObject->activeSelf());
}

// Both numbers count from 1, as CurrentLevel does, so the level played sits at index played - 1.
struct OutsideLevel {
  int asked, played;
};
class OutsideLevelTest : public GameplayTest, public ::testing::WithParamInterface<OutsideLevel> {};

TEST_P(OutsideLevelTest, PlaysTheNearestLevelWithAWarning) {
  const OutsideLevel t = GetParam();
  gm.CurrentLevel = t.asked;
  Kivo_GameController& c = StartController(3);
  EXPECT_EQ(c.currentLevel, t.played);
  EXPECT_TRUE(c.Levels[size_t(t.played - 1)].LevelObject->activeSelf());
  // Every level built here has one objective, so a count of 1 shows the substitute level was fully
  // set up, not just switched on.
  EXPECT_EQ(gm.Objectives, 1);
  EXPECT_TRUE(c.player);
  EXPECT_TRUE(log.Contains("Level " + std::to_string(t.asked) + " does not exist in a list of 3 levels; playing level " +
                               std::to_string(t.played),
                           eng::LogLevel::Warning));
}

// Numbers below 1 become 1 and numbers above 3 become 3. Test names may hold only letters, digits
// and underscores, so 10 is added to keep the minus sign out: -2 gives Asked8.
INSTANTIATE_TEST_SUITE_P(Gameplay, OutsideLevelTest,
                         ::testing::Values(OutsideLevel{0, 1}, OutsideLevel{4, 3}, OutsideLevel{-2, 1}, OutsideLevel{99, 3}),
                         [](const auto& info) { return "Asked" + std::to_string(info.param.asked + 10); });

TEST_F(SetupTest, ARaceTakesItsTrackFromTheRaceListAndItsObjectivesFromTheCareerList) {
  gm.currentGameMode = GameMode::MULTIPLAYER;
  gm.CurrentLevel = 2;
  Kivo_GameController& c = StartController(2, 1, [&](Kivo_GameController& k) {
    k.multiplayerLevels.push_back(MakeLevel("Race1", 2));
    k.multiplayerLevels.push_back(MakeLevel("Race2", 3, {40, 0.6f, 7}));
    // The two lists get different limits so the result tells which was used: after one frame the
    // race's 1 minute reads 00:59, where the career level's 2 minutes would read 01:59.
    k.Levels[1].isTimeBased = true;
    k.Levels[1].Minutes = 2;
    k.multiplayerLevels[1].Minutes = 1;
  });
  EXPECT_TRUE(c.multiplayerLevels[1].LevelObject->activeSelf());
  EXPECT_FALSE(c.Levels[1].LevelObject->activeSelf());
  EXPECT_EQ(gm.Objectives, 3) << "the race's own objective count";
  EXPECT_NEAR(c.player->transform().position().x, 40, 0.5f) << "at the race's spawn point";
  EXPECT_TRUE(c.Levels[1].Objectives[0].FinishPoint->activeSelf()) << "the career level's finish point";
  EXPECT_EQ(c.Game_Elements.InstructionText->text, "Level2 objective 1");
  EXPECT_TRUE(c.isTimerEnabled) << "time-based when the career level is";
  EXPECT_EQ(c.Game_Elements.Timer_txt->text, "00:59") << "with the race's own time limit";
}

TEST_F(SetupTest, TimeTrialRunsAgainstTheClockAndALevelWithoutObjectivesShowsNone) {
  gm.currentGameMode = GameMode::TIME_TRIAL;
  gm.CurrentLevel = 1;
  // The setup gives the level 30 seconds but leaves isTimeBased alone, so the flag found set
  // afterwards comes from the controller's handling of the mode.
  Kivo_GameController& c = StartController(1, 1, [](Kivo_GameController& k) {
    k.Levels[0].Objectives.clear();
    k.Levels[0].Seconds = 30;
  });
  EXPECT_TRUE(c.Levels[0].isTimeBased);
  EXPECT_TRUE(c.Game_Elements.Timer->activeSelf());
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_TRUE(log.Contains("No Objectives have been defined in the inspector !", eng::LogLevel::Error));
}

TEST_F(SetupTest, ObjectivesOpenOneAfterAnotherWithTheirInstructions) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    // Replaces the default one-objective level, since the handover from one finish point to the
    // next needs two.
    k.Levels[0] = MakeLevel("Twice", 2);
    k.Levels[0].Objectives[1].Instruction = "objective/level_2_2";  // a phrase key reads as its phrase
  });
  auto& o = c.Levels[0].Objectives;
  EXPECT_TRUE(o[0].FinishPoint->activeSelf());
  EXPECT_FALSE(o[1].FinishPoint->activeSelf());
  // Called directly in place of driving through the finish. The first call closes gate 1 and opens
  // gate 2, leaving the status empty; the second finds no objective left and completes the level.
  // No frame runs in between, so both take effect at once.
  gm.TaskComplete();
  EXPECT_FALSE(o[0].FinishPoint->activeSelf());
  EXPECT_TRUE(o[1].FinishPoint->activeSelf());
  EXPECT_EQ(c.Game_Elements.InstructionText->text, "Now on to the finish!");
  EXPECT_TRUE(gm.GameStatus.empty());
  gm.TaskComplete();
  EXPECT_FALSE(o[1].FinishPoint->activeSelf());
  EXPECT_EQ(gm.GameStatus, "Complete");
}

TEST_F(SetupTest, ACarTheListLacksIsLoggedAndTheLevelGoesOnWithoutOne) {
  gm.CurrentLevel = 1;
  // Two templates give the valid indexes 0 and 1, so 5 is past the end. The level is still
  // activated, and code after the start has to cope with a null player.
  gm.CurrentPlayer = 5;
  Kivo_GameController& c = StartController(1, 2);
  EXPECT_FALSE(c.player);
  EXPECT_TRUE(log.Contains("Player not Instantiated: car 5 is not in a list of 2 cars"));
  EXPECT_TRUE(c.Levels[0].LevelObject->activeSelf());
}

TEST_F(SetupTest, FreeModeAfterNextLevelDrawsTheCarFromAllTemplates) {
  gm.currentGameMode = GameMode::FREE;
  gm.randomizeVehicleInFreeMode = true;
  gm.CurrentLevel = 1;
  gm.CurrentPlayer = 0;
  std::set<std::string> seen;
  // Without the random draw every run would give car 0. With four equally likely cars, twelve runs
  // all drawing the same one would happen about once in four million (4 to the 11th), so the check
  // for more than one name is steady.
  for (int run = 0; run < 12; ++run) {
    Kivo_GameController& c = StartController(1, 4);
    seen.insert(c.player->name);
  }
  EXPECT_GT(seen.size(), 1u);
  EXPECT_TRUE(std::includes(std::set<std::string>{"Falcon", "Cyber Truck", "Viper", "Bolt"}.begin(),
                            std::set<std::string>{"Falcon", "Cyber Truck", "Viper", "Bolt"}.end(), seen.begin(), seen.end()));
}

TEST_F(SetupTest, FirstGameplayLocksTheBoostAndHidesPauseAndReset) {
  Kivo_GameController::FirstGamePlay = true;
  eng::Prefs::SetInt("FirstTime", 1);
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    eng::GameObject* controls = Make("Controls");
    controls->AddComponent<eng::CanvasGroup>();
    k.ControlsCanvas = controls;
    // Pause and Reset begin shown while BoostLock and Start begin hidden, the opposite of what is
    // expected, so each check can pass only if the start changed the button.
    k.PauseBtn = Make("Pause");
    k.ResetBtn = Make("Reset");
    k.BoostLockBtn = Make("BoostLock", nullptr, false);
    k.StartButton = Make("Start", nullptr, false);
  });
  EXPECT_FALSE(Shown(c.PauseBtn));
  EXPECT_FALSE(Shown(c.ResetBtn));
  EXPECT_TRUE(Shown(c.BoostLockBtn));
  EXPECT_TRUE(Shown(c.StartButton));
  // The controls are hidden through the group's alpha, so this reads the CanvasGroup rather than
  // the object's active flag.
  EXPECT_EQ(c.ControlsCanvas->GetComponent<eng::CanvasGroup>()->alpha, 0);
}

}  // namespace
}  // namespace gameplaytest
