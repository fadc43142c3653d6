// Checkpoints, finish targets, star pickups, finish-point variants and camera-angle volumes.
#include <gtest/gtest.h>

#include "TrackTestSupport.hpp"
#include "platform/anim/ParticleSystem.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointPath.hpp"
#include "track/CameraAngleChanger.hpp"
#include "track/CheckPoint.hpp"
#include "track/FinishPointVariation.hpp"
#include "track/Pickup.hpp"
#include "track/RankManager.hpp"
#include "track/Target.hpp"
#include "track/VehicleNitro.hpp"
#include "track/VehicleStats.hpp"

namespace {

using tracktest::Car;
using tracktest::MakeCar;
using tracktest::TimesPlayed;
using tracktest::TrackLevel;

// Builds a trigger gate with a sound and a spawn pose as its child. Without an indicator the
// pointer stays unset, which the gate has to cope with. The tests call OnTriggerEnter()
// themselves, so it does not matter that the gates stand in the same place.
CheckPoint* MakeGate(const char* name, bool withIndicator) {
  auto* g = eng::GameObject::Create(name);
  g->AddComponent<eng::BoxCollider>()->isTrigger = true;
  g->AddComponent<eng::AudioSource>();
  auto* gate = g->AddComponent<CheckPoint>();
  gate->playerSpawnPosition = &eng::GameObject::Create("SpawnPose", &g->transform())->transform();
  gate->catchFx = "audio/sfx/checkpoint.wav";
  if (withIndicator) gate->checkpointIndicator = eng::GameObject::Create("Indicator", &g->transform());
  return gate;
}

TEST(CheckPoint, LastGatePassedIsTheRecoveryPoseAndReversingMakesAnEarlierOneCurrent) {
  TrackLevel level(GameMode::CAREER);
  CheckPoint* first = MakeGate("Gate1", true);
  CheckPoint* second = MakeGate("Gate2", false);
  Car player = MakeCar("Player");
  Car crate = MakeCar("Untagged");
  // Lets the new components start before the triggers are called; the indicator is active when
  // created, and the gate hides it here.
  level.Run(0.02f);
  EXPECT_FALSE(first->checkpointIndicator->activeSelf());  // hidden from the start

  eng::LogCapture log;
  first->OnTriggerEnter(*crate.part);
  EXPECT_TRUE(log.Contains("Trigger enter Body"));  // every body is logged, before the tag test
  // The pointer is static, so this also shows that no pose from an earlier test is still set.
  EXPECT_FALSE(Kivo_GameController::lastSpawnPoint);
  EXPECT_EQ(TimesPlayed("audio/sfx/checkpoint.wav"), 0);

  first->OnTriggerEnter(*player.part);
  EXPECT_EQ(Kivo_GameController::lastSpawnPoint.get(), first->playerSpawnPosition.get());
  EXPECT_TRUE(first->checkpointIndicator->activeSelf());
  EXPECT_EQ(TimesPlayed("audio/sfx/checkpoint.wav"), 1);
  second->OnTriggerEnter(*player.part);  // no indicator: still sounds and records
  EXPECT_EQ(Kivo_GameController::lastSpawnPoint.get(), second->playerSpawnPosition.get());
  EXPECT_EQ(TimesPlayed("audio/sfx/checkpoint.wav"), 2);
  // The two runs bracket the end of the flash: still shown at 1.44 s, hidden at 1.54 s.
  level.Run(1.44f);
  EXPECT_TRUE(first->checkpointIndicator->activeSelf());
  level.Run(0.1f);
  EXPECT_FALSE(first->checkpointIndicator->activeSelf());  // flashed for 1.5 s
  // The latest entry wins, with no order among the gates, and an indicator whose flash has run out
  // lights up again.
  first->OnTriggerEnter(*player.part);  // driving back through the first gate
  EXPECT_EQ(Kivo_GameController::lastSpawnPoint.get(), first->playerSpawnPosition.get());
  EXPECT_TRUE(first->checkpointIndicator->activeSelf());
}

struct Finish {
  Target* target;
  eng::GameObject* sparkles;
};
// Builds a finish whose effect is inactive at first. A test that later finds it active and playing
// knows that the arrival did both.
Finish MakeFinish() {
  auto* g = eng::GameObject::Create("Finish");
  g->AddComponent<eng::BoxCollider>()->isTrigger = true;
  auto* target = g->AddComponent<Target>();
  auto* sparkles = eng::GameObject::Create("Sparkls", &g->transform());
  auto* fx = sparkles->AddComponent<eng::ParticleSystem>();
  // With this left on, activating the object could start the particles by itself, and isPlaying()
  // would prove nothing about Target.
  fx->playOnAwake = false;
  sparkles->SetActive(false);
  target->Sparkls = sparkles;
  return {target, sparkles};
}

TEST(Target, PlayerKeepsDrivingAtAnEarlierObjectiveAndStopsAtTheLastOrInARace) {
  struct Case {
    GameMode mode;
    int objectives;
    bool finished;  // control taken and clock stopped
  };
  // An arrival takes one objective off. In career mode 2 becomes 1 and the car drives on, while 1
  // becomes 0 and it stops; in a time trial 3 becomes 2 and it drives on as well. In multiplayer
  // the arrival ends the player's race although 1 is left.
  const Case cases[] = {{GameMode::CAREER, 2, false},
                        {GameMode::CAREER, 1, true},
                        {GameMode::TIME_TRIAL, 3, false},
                        {GameMode::MULTIPLAYER, 2, true}};
  for (const Case& c : cases) {
    // Built inside the loop so that each case has its own level, with no reasons recorded yet.
    TrackLevel level(c.mode);
    GameManager::Instance().Objectives = c.objectives;
    Finish finish = MakeFinish();
    Car player = MakeCar<eng::VehicleController, VehicleStats>("Player");
    level.Run(0.1f);
    eng::LogCapture log;
    finish.target->OnTriggerEnter(*player.part);
    EXPECT_TRUE(log.Contains("Level Completed"));
    EXPECT_EQ(GameManager::Instance().Objectives, c.objectives - 1);
    // Comparing the whole list demands exactly one entry, so a second completion check for the
    // same arrival would fail here.
    EXPECT_EQ(level.checks->reasons, std::vector<int>{0});
    EXPECT_TRUE(finish.sparkles->activeSelf());
    EXPECT_TRUE(finish.sparkles->GetComponent<eng::ParticleSystem>()->isPlaying());
    // Control must be the opposite of finished: it is taken away only when the race is over for
    // the player.
    EXPECT_EQ(player.root->GetComponent<eng::VehicleController>()->canControl, !c.finished) << int(c.mode);
    auto* stats = player.root->GetComponent<VehicleStats>();
    EXPECT_EQ(stats->isRaceCompleted, c.finished) << int(c.mode) << " " << c.objectives;
    float clock = stats->ElapsedTime();
    level.Run(0.1f);
    // Compares two truths, so it works both ways: a finished racer's clock must stand still over
    // the 0.1 s, and another's must have moved on.
    EXPECT_EQ(stats->ElapsedTime() == clock, c.finished);
  }
}

TEST(Target, OpponentArrivingEndsOnlyItsOwnRace) {
  TrackLevel level(GameMode::MULTIPLAYER);
  GameManager::Instance().Objectives = 1;
  Finish finish = MakeFinish();
  Car enemy = MakeCar<eng::VehicleController, eng::AIDriver, VehicleStats>("Enemy");
  // Has racer statistics but neither an AI driver nor the opponents' tag, to show that the
  // statistics alone are enough to be marked as finished.
  Car crate = MakeCar<VehicleStats>("Untagged");
  level.Run(0.1f);
  eng::LogCapture log;
  finish.target->OnTriggerEnter(*enemy.part);
  EXPECT_TRUE(log.Contains("Enemy Reached !"));
  EXPECT_FALSE(log.Contains("Level Completed"));
  // An opponent is stopped by switching its driver off, whereas the player's car loses canControl.
  EXPECT_FALSE(enemy.root->GetComponent<eng::AIDriver>()->enabled());
  EXPECT_TRUE(enemy.root->GetComponent<VehicleStats>()->isRaceCompleted);
  EXPECT_FALSE(finish.sparkles->activeSelf());
  EXPECT_EQ(GameManager::Instance().Objectives, 1);  // the player's level is untouched
  EXPECT_TRUE(level.checks->reasons.empty());
  finish.target->OnTriggerEnter(*crate.part);  // any body with racer statistics has finished
  EXPECT_TRUE(crate.root->GetComponent<VehicleStats>()->isRaceCompleted);
}

TEST(Target, FirstArrivalInARaceFreezesThePositionsAlsoForThePlayerArrivingLater) {
  TrackLevel level(GameMode::MULTIPLAYER);
  GameManager::Instance().Objectives = 1;
  // An open path of four waypoints, 100 apart. The test sets the cars' progress along it by hand
  // through currentWaypoint instead of driving them.
  auto* path = eng::GameObject::Create("Waypoints");
  for (float z : {0.f, 100.f, 200.f, 300.f})
    eng::GameObject::Create("WP", &path->transform())->transform().SetPosition({-500, 0, z});
  path->AddComponent<eng::WaypointPath>()->closed = false;
  eng::GameObject::Create("Ranks")->AddComponent<RankManager>();
  Finish finish = MakeFinish();
  Car player = MakeCar<eng::VehicleController, VehicleStats>("Player");
  Car enemy = MakeCar<eng::VehicleController, VehicleStats>("Enemy");
  auto* mine = player.root->GetComponent<VehicleStats>();
  auto* theirs = enemy.root->GetComponent<VehicleStats>();
  // The enemy heads for the later waypoint, 2 against 1, and so must rank first.
  mine->currentWaypoint = 1;
  theirs->currentWaypoint = 2;
  level.Run(1.5f);
  // Asserted because the rest of the test means nothing unless the enemy leads at this point.
  ASSERT_EQ(theirs->rank, 1);
  ASSERT_EQ(mine->rank, 2);
  finish.target->OnTriggerEnter(*enemy.part);
  mine->currentWaypoint = 3;  // the player would lead now
  level.Run(0.5f);
  // With 3 against 2 the player would move up to rank 1 if positions were still worked out;
  // staying at 2 shows that the enemy's arrival froze them.
  EXPECT_EQ(mine->rank, 2);
  eng::LogCapture log;
  finish.target->OnTriggerEnter(*player.part);
  EXPECT_TRUE(log.Contains("Level Completed"));
  // The late arrival still completes the player's level, taking the objectives from 1 to 0, though
  // it no longer changes the positions.
  EXPECT_EQ(GameManager::Instance().Objectives, 0);
  level.Run(0.5f);
  EXPECT_EQ(mine->rank, 2);
  EXPECT_EQ(theirs->rank, 1);
}

// Builds a star with a collider, a picture, a sound and a particle burst on a child. The burst
// does not play by itself, so a playing one was started by the pickup. A single voice clip leaves
// no choice of line, which lets the tests count it by name.
Pickup* MakeStar(bool destroyAfterUse) {
  auto* g = eng::GameObject::Create("Star");
  g->AddComponent<eng::SphereCollider>()->isTrigger = true;
  g->AddComponent<eng::MeshRenderer>();
  g->AddComponent<eng::AudioSource>();
  auto* burst = eng::GameObject::Create("Taken", &g->transform())->AddComponent<eng::ParticleSystem>();
  burst->playOnAwake = false;
  auto* star = g->AddComponent<Pickup>();
  star->destroyAfterUse = destroyAfterUse;
  star->impactFx = "audio/sfx/star_pickup.wav";
  star->voiceOverFxClips = {"audio/voice/star_pickup_1.wav"};
  return star;
}

TEST(Pickup, AStarCountsOnceWhenUsedUpAndOnEveryEntryOtherwise) {
  TrackLevel level(GameMode::CAREER);
  Pickup* star = MakeStar(true);
  Pickup* reusable = MakeStar(false);
  Car player = MakeCar("Player");
  // A car made of several colliders enters a trigger once with each of them, and that must not
  // count the star twice.
  auto* roof = eng::GameObject::Create("Roof", &player.root->transform())->AddComponent<eng::BoxCollider>();
  Car enemy = MakeCar("Enemy");
  level.Run(0.02f);

  star->OnTriggerEnter(*enemy.part);  // another tag: nothing
  EXPECT_EQ(level.controller->starsCatched, 0);
  EXPECT_EQ(TimesPlayed("audio/sfx/star_pickup.wav"), 0);

  star->OnTriggerEnter(*player.part);
  star->OnTriggerEnter(*roof);  // the car's second collider in the same step
  EXPECT_EQ(level.controller->starsCatched, 1);
  // The star vanishes by having its renderer and collider switched off. The object stays active,
  // as the burst and the delayed voice line are still to come from it.
  EXPECT_FALSE(star->GetComponent<eng::MeshRenderer>()->enabled());
  EXPECT_FALSE(star->GetComponent<eng::Collider>()->enabled());
  EXPECT_TRUE(star->gameObject().activeSelf());  // stays in the scene, hidden
  EXPECT_TRUE(star->gameObject().GetComponentInChildren<eng::ParticleSystem>()->isPlaying());
  EXPECT_EQ(TimesPlayed("audio/sfx/star_pickup.wav"), 1);
  EXPECT_EQ(TimesPlayed("audio/voice/star_pickup_1.wav"), 0);
  // Runs just past the 0.2 s delay, so the line is absent before and present after.
  level.Run(0.22f);
  EXPECT_EQ(TimesPlayed("audio/voice/star_pickup_1.wav"), 1);  // 0.2 s later
  // Calling the handler directly goes around the disabled collider, so this checks that the star
  // itself knows it has been used.
  star->OnTriggerEnter(*player.part);  // driving through its place again
  EXPECT_EQ(level.controller->starsCatched, 1);

  reusable->OnTriggerEnter(*player.part);
  reusable->OnTriggerEnter(*player.part);
  // 1 from the first star and 2 from the two entries into the reusable one.
  EXPECT_EQ(level.controller->starsCatched, 3);
  EXPECT_TRUE(reusable->GetComponent<eng::MeshRenderer>()->enabled());
}

// The templates as levels place them, driven through by a car under physics: the gate records,
// the star counts once while the car is inside it, the pad's nitro pushes the car.
TEST(TrackTemplates, ACarDrivingThroughGateStarAndPadUsesEachOnce) {
  TrackLevel level(GameMode::CAREER);
  auto place = [](const char* file, float z) {
    return eng::Layout::Instantiate(std::string("templates/track/") + file, {0, 0, z}, eng::Quat::Identity());
  };
  eng::GameObject* gate = place("CheckpointGate.json", 10);
  eng::GameObject* star = place("StarPickup.json", 20);
  // Puts the star at the height at which the car starts, so the car's box passes through it.
  star->transform().SetPosition({0, 0.8f, 20});
  eng::GameObject* pad = place("NitroPad.json", 30);
  // Star and pad are drawn by their models: hidden once used.
  auto drawn = [](eng::GameObject* g) {
    int on = 0;
    for (auto* r : g->GetComponentsInChildren<eng::MeshRenderer>()) on += r->enabled() ? 1 : 0;
    return on;
  };
  // Without these two checks, templates with no renderers at all would pass the later tests for 0.
  ASSERT_GT(drawn(star), 0);
  ASSERT_GT(drawn(pad), 0);
  Car player = MakeCar<VehicleNitro>("Player");
  // The box is 4.2 long and so reaches about 2.1 ahead of and behind its middle, which decides
  // when it touches each trigger.
  player.part->size = {1.8f, 0.6f, 4.2f};
  player.root->transform().SetPosition({0, 0.8f, 0});
  player.body()->SetVelocity({0, 0, 8});
  // At speed 8 the middle is at about 9.6 and the front at about 11.7, past the gate's place at
  // 10.
  level.Run(1.2f);  // into the gate
  ASSERT_TRUE(Kivo_GameController::lastSpawnPoint);
  EXPECT_EQ(Kivo_GameController::lastSpawnPoint->gameObject().name, "SpawnPoint");
  // The pose must belong to this very gate, not merely bear the right name.
  EXPECT_EQ(Kivo_GameController::lastSpawnPoint->parent(), &gate->transform());
  // After 3.0 s in all the middle is at about 24 and the rear at about 21.9, so the whole car has
  // passed the star at 20.
  level.Run(1.8f);  // into and through the star, some steps spent inside it
  EXPECT_EQ(level.controller->starsCatched, 1);
  EXPECT_EQ(drawn(star), 0);
  // Nothing has pushed the car so far; the speed above 9 at the end is therefore the nitro's
  // doing.
  EXPECT_LT(player.body()->velocity().z, 8.01f);
  // After 3.8 s in all the middle is at about 30.4, over the pad at 30.
  level.Run(0.8f);  // onto the pad
  EXPECT_TRUE(player.root->GetComponent<VehicleNitro>()->NOS);
  EXPECT_EQ(drawn(pad), 0);
  EXPECT_GT(player.body()->velocity().z, 9);
}

TEST(FinishPointVariation, ShowsOneVariantDrawnEvenlyAndNothingFromAnEmptyList) {
  test::EngineFixture f;
  auto* holder = eng::GameObject::Create("Variants");
  auto* v = holder->AddComponent<FinishPointVariation>();
  for (int i = 0; i < 3; ++i) {
    auto* g = eng::GameObject::Create("Finish" + std::to_string(i));
    // Hidden at first, so a variant found active was shown by Start().
    g->SetActive(false);
    v->objects.emplace_back(g);
  }
  std::vector<int> seen(3, 0);
  for (int pass = 0; pass < 60; ++pass) {
    // Start() is called by hand to get many draws from one component; the shown variant is hidden
    // again below so that the next pass begins with none.
    v->Start();
    int shown = 0;
    for (int i = 0; i < 3; ++i)
      if (v->objects[size_t(i)]->activeSelf()) {
        ++shown;
        ++seen[size_t(i)];
        v->objects[size_t(i)]->SetActive(false);
      }
    EXPECT_EQ(shown, 1);
  }
  // An even draw gives about 60 / 3 = 20 each. The limit of 5 leaves wide room for chance but
  // still fails if one variant is left out.
  for (int s : seen) EXPECT_GT(s, 5);
  // With no variants there is nothing to choose from; the test passes if the call simply returns.
  eng::GameObject::Create("None")->AddComponent<FinishPointVariation>()->Start();
}

TEST(CameraAngleChanger, TwoPassesHoldTheSlowMotionUntilTheFirstResetOnly) {
  TrackLevel level(GameMode::CAREER);
  auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::FollowCamera>();
  auto* g = eng::GameObject::Create("LoopVolume");
  g->AddComponent<eng::BoxCollider>()->isTrigger = true;
  g->AddComponent<eng::AudioSource>();
  auto* volume = g->AddComponent<CameraAngleChanger>();
  auto* pose = eng::GameObject::Create("Pose", &g->transform());
  // The pose lies 4 to the side of the volume and 2 above it; the x value is what the pivot check
  // further down looks for.
  pose->transform().SetLocalPosition({4, 2, 0});
  volume->cameraPositionToReach = &pose->transform();
  volume->voiceOvers = {"audio/voice/stunt_loop_1.wav"};
  Car player = MakeCar("Player");
  Car enemy = MakeCar("Enemy");
  level.Run(0.02f);
  // The test does not set playerCamera, so the volume has found the camera by itself.
  EXPECT_EQ(volume->playerCamera.get(), camera);

  volume->OnTriggerEnter(*enemy.part);  // only the player's car
  EXPECT_EQ(eng::Time::timeScale(), 1);
  volume->OnTriggerEnter(*player.part);
  // From here the game runs at half speed and the volume's waits take twice as many of the run's
  // seconds. In scaled time the first pass is at 0 and the second at 0.5, so their resets fall due
  // at 2.0 and 2.5.
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
  level.Run(1.0f);  // 0.5 s of scaled time
  volume->OnTriggerEnter(*player.part);
  level.Run(1.5f);  // 1.25 s scaled from the first pass
  EXPECT_EQ(TimesPlayed("audio/voice/stunt_loop_1.wav"), 0);
  level.Run(0.2f);  // 1.35 s: the first voice line
  EXPECT_EQ(TimesPlayed("audio/voice/stunt_loop_1.wav"), 1);
  EXPECT_GT(camera->pivotPosition().x, 3);  // swung towards the pose
  level.Run(1.2f);  // 1.95 s scaled
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
  level.Run(0.2f);  // past 2 s after the first pass: normal again, the second pass is not waited for
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // At normal speed this goes well past 2.5, where the second pass has its own reset; by then its
  // voice line has played too, making 2.
  level.Run(2.0f);
  EXPECT_EQ(TimesPlayed("audio/voice/stunt_loop_1.wav"), 2);
  // The camera has swung back: the pivot, more than 3 to the side earlier, is almost at zero
  // again.
  EXPECT_LT(camera->pivotPosition().Length(), 0.1f);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace
