/*
 * Exercises the GameManager singleton: its fresh state, objective counting, the rules for a loss,
 * and the calls it passes to a level controller. A fake controller records what arrives, so tests
 * can compare the manager's state with the notifications sent. Since the singleton and its static
 * totals outlive each test, SetUp restores both before every one.
 */
#include "state/GameManager.hpp"

#include <gtest/gtest.h>

#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "state/ILevelController.hpp"
#include "state/KivoDemo.hpp"
#include "support/TestEngine.hpp"

namespace {

class FakeController : public eng::Component, public ILevelController {
 public:
  // Reasons in order of arrival, so a test can check both how many calls came and with what
  // values.
  std::vector<int> checks;
  bool paused = false;
  void OnLevelCheck(int reasonIndex) override { checks.push_back(reasonIndex); }
  void SetTimerPaused(bool p) override { paused = p; }
};

// The level totals as the process starts, before any test (or screen) changes them.
const int kStartCareerLevels = GameManager::totalCareerModeLevelsCount;
// Read during static initialisation, so these hold the totals from before any test body ran.
const int kStartMultiplayerLevels = GameManager::totalMutiplayerModeLevelsCount;

// Every test starts from the state of a fresh process, whatever ran before it.
class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Assigns a new value into the existing object, so its address and the `gm` reference stay
    // valid. Static totals are not part of that copy and need the two lines below.
    GameManager::Instance() = GameManager();
    GameManager::totalCareerModeLevelsCount = kStartCareerLevels;
    GameManager::totalMutiplayerModeLevelsCount = kStartMultiplayerLevels;
  }
  // Tests that skip this run without a controller, where the manager warns instead of notifying.
  FakeController& AddController() {
    eng::GameObject* g = eng::GameObject::Create("Controller");
    g->tag = "GameController";
    return *g->AddComponent<FakeController>();
  }
  test::EngineFixture fx;
  GameManager& gm = GameManager::Instance();
};

TEST_F(GameManagerTest, FreshStateIsCareerInTheSunnyEnvironment) {
  EXPECT_FALSE(gm.Initialized);
  EXPECT_EQ(gm.currentGameMode, GameMode::CAREER);
  EXPECT_EQ(gm.currentSelectedEnvironment, EnvironmentEnum::SUNNY);
  EXPECT_EQ(GameManager::totalCareerModeLevelsCount, 100);
  EXPECT_EQ(GameManager::totalMutiplayerModeLevelsCount, 15);
  EXPECT_EQ(gm.CurrentLevel, 0);
  EXPECT_TRUE(gm.GameStatus.empty());
  EXPECT_EQ(&GameManager::Instance(), &gm);
}

TEST_F(GameManagerTest, EnumerationsKeepTheirStoredValues) {
  // Pins the numbers behind the names; inserting or reordering members would change what already
  // stored numbers mean.
  EXPECT_EQ(int(Scenes::GamePlay), 4);
  EXPECT_EQ(int(Scenes::Cars), 5);
  EXPECT_EQ(int(GameMode::MULTIPLAYER), 3);
  EXPECT_EQ(int(EnvironmentEnum::MOUNTAINS), 5);
  EXPECT_EQ(int(Language::Chinese), 11);
  EXPECT_EQ(eng::EnumName(Language::Hindi), "Hindi");
  Language l{};
  // The final argument makes the parse ignore letter case.
  EXPECT_TRUE(eng::EnumParse("aRaBiC", l, true));
  EXPECT_EQ(l, Language::Arabic);
}

TEST_F(GameManagerTest, TaskCompleteNeverGoesBelowZeroAndAlwaysChecks) {
  FakeController& c = AddController();
  gm.Objectives = 1;
  gm.TaskComplete();
  EXPECT_EQ(gm.Objectives, 0);
  // Objectives is already 0 here: the count stays put, yet the controller is told again, giving
  // two checks with reason 0.
  gm.TaskComplete();
  EXPECT_EQ(gm.Objectives, 0);
  EXPECT_EQ(c.checks, (std::vector<int>{0, 0}));
}

TEST_F(GameManagerTest, SecondLossOnlyWarnsAndTheFirstReasonStands) {
  FakeController& c = AddController();
  eng::LogCapture log;
  gm.GameLoose(1);
  // Reason 2 is dropped: the controller has seen just reason 1, and the repeat leaves a single log
  // line.
  gm.GameLoose(2);
  EXPECT_EQ(gm.GameStatus, "Loose");
  EXPECT_EQ(c.checks, (std::vector<int>{1}));
  EXPECT_EQ(log.Count("Game loose being called multiple times !"), 1);
}

TEST_F(GameManagerTest, LossAfterWinIsRefusedAndTheWinStands) {
  FakeController& c = AddController();
  eng::LogCapture log;
  // Sets the win directly, so no controller check precedes the loss and the list must stay empty.
  gm.GameStatus = "Complete";
  gm.GameLoose(1);
  EXPECT_EQ(gm.GameStatus, "Complete");
  EXPECT_TRUE(c.checks.empty());
  EXPECT_TRUE(log.Contains("Game loose after the level was completed: ignored", eng::LogLevel::Warning));
}

TEST_F(GameManagerTest, PauseAndResumeReachTheControllerThroughLayoutOperations) {
  FakeController& c = AddController();
  eng::GameObject* demo = eng::GameObject::Create("Demo");
  demo->AddComponent<KivoDemo>();
  // Sent by method name, as a layout would: KivoDemo receives it, and the effect shows up on the
  // controller.
  demo->SendMessage("PauseTimer");
  EXPECT_TRUE(c.paused);
  demo->SendMessage("ResumeTimer");
  EXPECT_FALSE(c.paused);
  // The argument travels along as the loss reason, arriving as 2.
  demo->SendMessage("GameLoose", eng::Arg(2));
  EXPECT_EQ(c.checks, (std::vector<int>{2}));
}

TEST_F(GameManagerTest, WithoutAControllerTheCallsWarnAndChangeOnlyTheirState) {
  eng::LogCapture log;
  gm.Objectives = 2;
  gm.TaskComplete();
  gm.PauseTimer();
  gm.ResumeTimer();
  // The status still becomes "Loose" and Objectives still drops from 2 to 1; a missing controller
  // costs the notification, not the state change.
  gm.GameLoose(1);
  EXPECT_EQ(gm.Objectives, 1);
  EXPECT_EQ(gm.GameStatus, "Loose");
  EXPECT_TRUE(log.Contains("TaskComplete: no level controller in this scene", eng::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("GameLoose: no level controller in this scene", eng::LogLevel::Warning));
}

}  // namespace
