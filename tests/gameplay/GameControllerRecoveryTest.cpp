// Car recovery and boost, the tutorial tips and the gameplay screen's back key.
#include "ads/BrenxAdsManager.hpp"
#include "gameplay/GameTutorial.hpp"
#include "gameplay/GameplayBackKey.hpp"
#include "gameplay/GameplayTestSupport.hpp"
#include "gameplay/KeyShortcut.hpp"
#include "platform/appservices/RemoteConfig.hpp"
#include "platform/appservices/ServiceHost.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/WaypointPath.hpp"

namespace gameplaytest {
namespace {

// One row of the reset table: the mode, whether a checkpoint was passed, and what must follow. The
// test body compares goesTo as text, and any word other than "checkpoint" and "start" means that
// the car keeps its place.
struct Reset {
  GameMode mode;
  bool checkpoint;
  const char* goesTo;  // "checkpoint", "start" or "stays"
  bool interstitial;
};
class ResetTest : public GameplayTest, public ::testing::WithParamInterface<Reset> {};

// The car is thrown to a pose that matches neither the checkpoint nor the level start, so each of
// the three outcomes gives a different position. It must lose its speed in all of them, even where
// it keeps its place.
TEST_P(ResetTest, PutsTheCarBackAtRestWhereTheModeSays) {
  const Reset t = GetParam();
  gm.currentGameMode = t.mode;
  gm.CurrentLevel = 1;
  eng::MediationStandIn& sdk = eng::ServiceHost::Get().mediation();
  Make("Ads")->AddComponent<BrenxAdsManager>()->InterstitialAdUnitId = "inter";
  // The defaults are set asynchronously, so the wait below lets them land before the controller
  // starts.
  eng::RemoteConfig().SetDefaultsAsync({{"RQV207_interstitials", true}});
  ASSERT_TRUE(eng::ServiceHost::Get().appServices().WaitIdle(5));
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    k.multiplayerLevels.push_back(MakeLevel("Race", 1, {0, 0.6f, 0}));
  });
  eng::GameObject* gate = Make("Checkpoint");
  gate->transform().SetPositionAndRotation({5, 3, 80}, eng::Quat::Euler({0, 90, 0}));
  if (t.checkpoint) Kivo_GameController::lastSpawnPoint = &gate->transform();
  Run(30);
  eng::Transform& car = c.player->transform();
  // Upside down in the air and moving fast.
  car.SetPositionAndRotation({-7, 12, 40}, eng::Quat::Euler({0, 0, 180}));
  auto* rb = c.player->GetComponent<eng::Rigidbody>();
  rb->SetVelocity({0, -5, 30});
  rb->SetAngularVelocity({2, 0, 1});
  // Counted just before the reset, so that requests made while the scene started do not pass for
  // one made by the reset.
  int loads = sdk.loadRequests(eng::AdFormat::Interstitial);
  c.ResetPlayerCar();
  std::string where = t.goesTo;
  eng::Vec3 expected = where == "checkpoint" ? eng::Vec3{5, 3, 80} : where == "start" ? eng::Vec3{0, 0.6f, 0} : eng::Vec3{-7, 12, 40};
  EXPECT_NEAR(eng::Distance(car.position(), expected), 0, 0.01f);
  EXPECT_NEAR(rb->velocity().Length(), 0, 1e-4f);
  // The throw turned the car by 180 degrees, which makes up.y about -1; a move to either place
  // must bring it back to about 1. A car that stays is not checked for this.
  if (where != "stays") EXPECT_GT(car.up().y, 0.99f) << "upright again";
  EXPECT_EQ(sdk.loadRequests(eng::AdFormat::Interstitial) > loads, t.interstitial);
}

// Without a checkpoint, time trial only stops the car, and free mode is the one row that must also
// ask for an interstitial. The test names join mode and checkpoint, so a second row with the same
// pair would clash in gtest.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, ResetTest,
    ::testing::Values(Reset{GameMode::CAREER, true, "checkpoint", false}, Reset{GameMode::FREE, true, "checkpoint", false},
                      Reset{GameMode::TIME_TRIAL, true, "checkpoint", false},
                      Reset{GameMode::CAREER, false, "start", false}, Reset{GameMode::MULTIPLAYER, false, "start", false},
                      Reset{GameMode::FREE, false, "start", true}, Reset{GameMode::TIME_TRIAL, false, "stays", false}),
    [](const auto& info) {
      return eng::EnumName(info.param.mode) + (info.param.checkpoint ? "WithCheckpoint" : "WithoutCheckpoint");
    });

// The bot on the player's car, on an open path from z 0 to 200 with the last checkpoint at z 60.
eng::AIDriver* BotOnAPathWithACheckpoint() {
  eng::GameObject* pathObject = eng::GameObject::Create("Waypoints");
  // The parent stays inactive until the waypoints are its children and the path is marked open, so
  // the path component comes to life with its data complete.
  pathObject->SetActive(false);
  // These get the indices 0 to 4. The checkpoint at z 60 lies between index 1 (z 50) and index 2
  // (z 100), which is why the tests expect the bot to head for 2 after a reset.
  for (float z : {0.0f, 50.0f, 100.0f, 150.0f, 200.0f})
    eng::GameObject::Create("W", &pathObject->transform())->transform().SetPosition({0, 0, z});
  pathObject->AddComponent<eng::WaypointPath>()->closed = false;
  pathObject->SetActive(true);
  eng::GameObject* gate = eng::GameObject::Create("Checkpoint");
  gate->transform().SetPosition({0, 0.6f, 60});
  Kivo_GameController::lastSpawnPoint = &gate->transform();
  return eng::AIDriver::AttachBot();
}

// The bot's own respawn would put the player's car at its next waypoint, past a gate it has
// not taken, and the level would never finish; it goes through the game's reset instead.
// Opponents keep respawning on their path.
TEST_F(GameplayTest, TheBotPutsThePlayersCarBackAtTheLastCheckpointAndOpponentsOnTheirPath) {
  gm.currentGameMode = GameMode::CAREER;
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1);
  eng::AIDriver* bot = BotOnAPathWithACheckpoint();
  ASSERT_TRUE(bot);
  eng::GameObject* rival = eng::Layout::Instantiate("templates/cars/Car01.json", {30, 0.6f, 0}, eng::Quat::Euler({0, 0, 0}));
  auto* opponent = rival->AddComponent<eng::AIDriver>();
  Run(2);
  // Both thrown off the track far beyond the gate.
  c.player->transform().SetPosition({0, -40, 170});
  rival->transform().SetPosition({30, -40, 170});
  // Ends as soon as both have respawned, with 10 as the limit of the wait. The next line then
  // wants exactly one respawn from the bot, so a reset that left it lost and respawning again
  // would show.
  fx.engine->RunUntil([&] { return bot->respawnCount > 0 && opponent->respawnCount > 0; }, 10);
  ASSERT_EQ(bot->respawnCount, 1);
  EXPECT_NEAR(eng::Distance(c.player->transform().position(), {0, 0.6f, 60}), 0, 0.1f);
  EXPECT_EQ(bot->currentWaypoint, 2) << "on from the waypoint ahead of the checkpoint";
  EXPECT_NEAR(eng::Distance(rival->transform().position(), {0, 0.6f, 200}), 0, 0.1f) << "an opponent, at its next waypoint";
}

// A revive or a fall into the level's fail volume puts the car back at the checkpoint behind
// it: the bot must head on from there, not for the waypoint it had got to.
TEST_F(GameplayTest, TheBotHeadsOnFromWhereTheGamePutsTheCarBack) {
  gm.currentGameMode = GameMode::MULTIPLAYER;
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    k.multiplayerLevels.push_back(MakeLevel("Race", 1, {0, 0.6f, 0}));
  });
  eng::AIDriver* bot = BotOnAPathWithACheckpoint();
  ASSERT_TRUE(bot);
  // Both ways back are tried in one scene. Each pass first moves the car forward again, since the
  // pass before left it at the checkpoint.
  for (auto reset : {&Kivo_GameController::RepositionPlayer, &Kivo_GameController::ResetPlayerCar}) {
    c.player->transform().SetPosition({0, 0.6f, 170});
    Run(2);
    ASSERT_EQ(bot->currentWaypoint, 4) << "got as far as the last waypoint";
    (c.*reset)();
    // No frame runs between the reset and this check, so the call itself must point the bot at its
    // new waypoint.
    EXPECT_EQ(bot->currentWaypoint, 2) << "the waypoint ahead of the checkpoint";
  }
}

TEST_F(GameplayTest, RepositionWithoutACheckpointGoesToTheLevelStartWithAWarning) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) { k.Levels[0] = MakeLevel("L", 1, {3, 0.6f, 9}); });
  eng::GameObject* gate = Make("OldCheckpoint");
  // lastSpawnPoint is static and outlives a scene, so it can still refer to a checkpoint that is
  // gone. The frame after Destroy lets the removal take effect, and the reset must then act as if
  // no checkpoint had been passed.
  Kivo_GameController::lastSpawnPoint = &gate->transform();
  fx.engine->Destroy(gate);  // a checkpoint of the scene before a retry
  Run(1);
  c.player->transform().SetPosition({50, -20, 50});
  c.RepositionPlayer();
  EXPECT_NEAR(eng::Distance(c.player->transform().position(), {3, 0.6f, 9}), 0, 0.01f);
  EXPECT_TRUE(log.Contains("RepositionPlayer without a checkpoint passed: the car goes back to the level's start",
                           eng::LogLevel::Warning));
}

TEST_F(GameplayTest, OnlyTheBoostVideoUnlocksTheBoostAndRevealsTheControls) {
  Kivo_GameController::FirstGamePlay = true;
  eng::Prefs::SetInt("FirstTime", 1);
  eng::MediationStandIn& sdk = eng::ServiceHost::Get().mediation();
  Kivo_GameController& c = StartController(1, 1, [&](Kivo_GameController& k) {
    eng::GameObject* controls = Make("Controls");
    controls->AddComponent<eng::CanvasGroup>();
    k.ControlsCanvas = controls;
    k.PauseBtn = Make("Pause");
    k.ResetBtn = Make("Reset");
    k.BoostLockBtn = Make("BoostLock");
    k.BoostBtn = Make("Boost", nullptr, false);
    k.StartButton = Make("Start");
  });
  // Raises the reward event directly, with no video shown. Both calls below send the same event,
  // so only the boost flag tells a boost video from another one.
  auto reward = [&] { sdk.Events(eng::AdFormat::Rewarded).rewardReceived.Raise("unit", eng::AdReward{"coins", 1}, eng::AdInfo{}); };
  reward();  // a video watched for something else
  EXPECT_TRUE(Shown(c.BoostLockBtn));
  EXPECT_FALSE(Shown(c.BoostBtn));
  c.WVUnlockBoost();
  EXPECT_TRUE(c.boost);
  EXPECT_EQ(eng::Prefs::GetInt("RewardedVideo"), 1);
  reward();
  EXPECT_FALSE(Shown(c.BoostLockBtn));
  EXPECT_TRUE(Shown(c.BoostBtn));
  EXPECT_TRUE(Shown(c.PauseBtn));
  EXPECT_TRUE(Shown(c.ResetBtn));
  EXPECT_FALSE(Shown(c.StartButton));
  EXPECT_EQ(c.ControlsCanvas->GetComponent<eng::CanvasGroup>()->alpha, 1);
  // The reward uses up the flag, so a later video for something else does not count as a boost
  // video.
  EXPECT_FALSE(c.boost);
  EXPECT_TRUE(log.Contains("Rewarded Video Completed"));
}

TEST_F(GameplayTest, TheBoostButtonsSwitchTheCarsNitro) {
  gm.CurrentLevel = 1;
  Kivo_GameController& c = StartController(1);
  auto* nitro = c.player->GetComponent<VehicleNitro>();
  // Two calls in a row: a toggle that flipped the state would leave the nitro off after the
  // second. BoostCar(false) is the call that switches it off.
  c.BoostCarToggle();
  c.BoostCarToggle();
  EXPECT_TRUE(nitro->NOS) << "the toggle never switches it off";
  c.BoostCar(false);
  EXPECT_FALSE(nitro->NOS);
}

TEST_F(GameplayTest, TheTutorialWaitsForEachStepInTurnAndCompletesItsObjective) {
  gm.CurrentLevel = 1;
  StartController(1);
  eng::GameObject* frame = Make("MsgPanel", nullptr, false);
  std::vector<eng::Ref<eng::GameObject>> steps;
  for (int i = 1; i <= 2; ++i) steps.push_back(Make("Step" + std::to_string(i), &frame->transform(), false));
  // Kept inactive until its fields are filled, because it shows its first step soon after it is
  // activated.
  eng::GameObject* g = Make("Tutorial", nullptr, false);
  auto* tutorial = g->AddComponent<GameTutorial>();
  tutorial->Instruction = steps;
  tutorial->MsgPanel = frame;
  g->SetActive(true);
  Run(1);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_TRUE(steps[0]->activeSelf());
  tutorial->ShowInstruction(2);  // not the step it waits for
  EXPECT_TRUE(steps[0]->activeSelf());
  tutorial->ShowInstruction(1);
  EXPECT_FALSE(frame->activeSelf());
  tutorial->ShowInstruction(1);  // already acknowledged
  // At 60 frames a second, 170 frames are about 2.8 s, just short of the wait, and the 20 after
  // them bring it to about 3.2 s. The repeated acknowledgement above must not shorten it.
  Run(170);
  EXPECT_FALSE(steps[1]->activeSelf()) << "3 s of game time between steps";
  Run(20);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_TRUE(steps[1]->activeSelf());
  tutorial->ShowInstruction(2);
  // The objective is still open here: it completes only after a further wait, which the 200 frames
  // below cover.
  EXPECT_EQ(gm.Objectives, 1);
  Run(200);
  EXPECT_EQ(gm.GameStatus, "Complete") << "the last step completes the tutorial's objective";
}

TEST_F(GameplayTest, EscapePressesTheButtonThatBacksOutOfWhatIsOpen) {
  eng::GameObject* pause = Make("Pause", nullptr, false);
  eng::GameObject* loading = Make("Loading", nullptr, false);
  int resumed = 0, paused = 0;
  auto button = [&](const char* name, int& count) {
    auto* b = Make(name)->AddComponent<eng::Button>();
    b->onClick.AddListener([&count] { ++count; });
    return b;
  };
  eng::Button* resume = button("Resume", resumed);
  eng::Button* pauseBtn = button("PauseBtn", paused);
  auto* keys = Make("BackKey")->AddComponent<GameplayBackKey>();
  // The entry without a panel applies when nothing is open, so it stands last, behind the panels.
  // The loading entry has no button, so while that overlay is open the key is taken and nothing is
  // pressed.
  keys->entries = {{pause, resume}, {loading, nullptr}, {nullptr, pauseBtn}};
  auto escape = [&] {
    eng::Input::SetKey(eng::Key::Escape, true);
    Run(1);
    eng::Input::SetKey(eng::Key::Escape, false);
    Run(1);
  };
  escape();
  EXPECT_EQ(paused, 1) << "nothing open: pause";
  pause->SetActive(true);
  escape();
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(paused, 1);
  pause->SetActive(false);
  loading->SetActive(true);
  escape();
  EXPECT_EQ(paused, 1) << "the loading overlay takes the key";
}

TEST_F(GameplayTest, AShortcutKeyPressesItsButtonOnlyWhileTheButtonIsThere) {
  int resets = 0;
  eng::GameObject* g = Make("ResetBtn");
  g->AddComponent<eng::Button>()->onClick.AddListener([&] { ++resets; });
  auto* shortcut = Make("ResetKey")->AddComponent<KeyShortcut>();
  shortcut->key = "R";
  shortcut->button = g->GetComponent<eng::Button>();
  auto press = [&] {
    eng::Input::SetKey(eng::Key::R, true);
    Run(1);
    eng::Input::SetKey(eng::Key::R, false);
    Run(1);
  };
  press();
  EXPECT_EQ(resets, 1);
  // The shortcut still holds its reference to the button; hiding the object alone must be enough
  // to stop the press.
  g->SetActive(false);  // hidden on the first gameplay
  press();
  EXPECT_EQ(resets, 1);
}

}  // namespace
}  // namespace gameplaytest
