// Cars on the test track and on a long flat road: handling data, jumps, the loop, the AI
// driver's circuit, the moving platform and the player-collision notification.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../support/TestEngine.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Time.hpp"
#include "platform/geometry/TrackPiece.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/FinishLine.hpp"
#include "platform/vehicle/FollowCamera.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"
#include "platform/vehicle/WaypointPath.hpp"
#include "support/TestPaths.hpp"
#include "track/MovingPlatform.hpp"

namespace {

using eng::Vec3;
constexpr float kFrame = 1.0f / 50;

eng::VehicleController* SpawnCar(const std::string& name, Vec3 pos, float yaw = 0) {
  eng::GameObject* g = eng::Layout::Instantiate("templates/cars/" + name + ".json", pos, eng::Quat::Euler(0, yaw, 0));
  return g ? g->GetComponent<eng::VehicleController>() : nullptr;
}

// A Falcon set down on a flat ground 400 m across, its top at y 0.
eng::VehicleController* FalconOnFlatGround() {
  auto* ground = eng::GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f, 0});
  ground->AddComponent<eng::BoxCollider>()->size = {400, 1, 400};
  return SpawnCar("Falcon", {0, 0.5f, 0});
}

// The test track's back straight as an open path of three waypoints, ending at z 50.
eng::WaypointPath* BackStraightSprint() {
  auto* pathObject = eng::GameObject::Create("Sprint");
  pathObject->SetActive(false);
  auto* path = pathObject->AddComponent<eng::WaypointPath>();
  path->closed = false;
  for (float z : {170.0f, 110.0f, 50.0f}) {
    auto* w = eng::GameObject::Create("W", &pathObject->transform());
    w->transform().SetPositionAndRotation({60, 0, z}, eng::Quat::Euler(0, 180, 0));
  }
  pathObject->SetActive(true);
  return path;
}

struct TrackFixture : test::EngineFixture {
  TrackFixture() {
    EXPECT_TRUE(engine->LoadFirstScene("TestTrack"));
    engine->Frame(kFrame);
  }
  // The scene's own player car, out of the way of a test's cars.
  void RemovePlayerCar() {
    eng::Engine::Get().Destroy(eng::GameObject::FindWithTag("Player"));
    engine->Frame(kFrame);
  }
};

struct Handling {
  const char* car;
  float engineForce, brakeForce, mass, topSpeed;
};

TEST(Vehicle, AcceleratesBrakesAndTopsOutAsItsDataSays) {
  const Handling cars[] = {{"Falcon", 15000, 16000, 1200, 170}, {"Brute", 17000, 18000, 1600, 182}};
  for (const Handling& h : cars) {
    test::EngineFixture f;
    auto* road = eng::GameObject::Create("Road");
    road->SetActive(false);  // shaped before it wakes
    road->transform().SetPosition({0, 0, -100});
    road->AddComponent<eng::StraightPiece>()->shape = {2200, 20, 0, 0.5f};
    road->SetActive(true);
    eng::VehicleController* car = SpawnCar(h.car, {0, 0.5f, 0});
    ASSERT_TRUE(car);
    f.engine->RunFrames(50, kFrame);  // settle on the springs
    car->input.throttle = 1;
    double start = eng::Time::time();
    ASSERT_TRUE(f.engine->RunUntil([&] { return car->speed >= 80; }, 1000, kFrame));
    float expected = 80 / 3.6f / (h.engineForce / h.mass);
    EXPECT_NEAR(eng::Time::time() - start, expected, expected * 0.2f) << h.car;
    f.engine->RunUntil([&] { return car->speed >= h.topSpeed * 0.99f; }, 3000, kFrame);
    f.engine->RunFrames(100, kFrame);
    EXPECT_NEAR(car->speed, h.topSpeed, h.topSpeed * 0.04f) << h.car;
    // Braking from the top: the stopping distance of the data's deceleration.
    car->input = {};
    car->input.brake = 1;
    float v = car->rigidbody()->velocity().Length();
    float z0 = car->transform().position().z;
    f.engine->RunUntil([&] { return car->ForwardSpeed() < 0.3f; }, 1000, kFrame);
    float distance = car->transform().position().z - z0;
    float ideal = v * v / (2 * h.brakeForce / h.mass);
    EXPECT_NEAR(distance, ideal, ideal * 0.2f) << h.car;
    EXPECT_NEAR(car->transform().position().x, 0, 0.5f) << h.car;
    EXPECT_GT(car->transform().up().y, 0.99f) << h.car;
  }
}

TEST(Vehicle, HeldBrakeReversesAndSteeringTurnsRight) {
  test::EngineFixture f;
  eng::VehicleController* car = FalconOnFlatGround();
  f.engine->RunFrames(30, kFrame);
  car->input.brake = 1;
  f.engine->RunFrames(100, kFrame);
  EXPECT_LT(car->ForwardSpeed(), -5);
  EXPECT_LT(car->speed, 40 * 1.05f);  // the reverse top speed
  car->input = {};
  car->input.throttle = 0.6f;
  car->input.steer = 1;
  f.engine->RunFrames(200, kFrame);
  EXPECT_GT(car->transform().position().x, 5);  // right is +x
  car->canControl = false;  // input ignored: the car is held
  f.engine->RunFrames(150, kFrame);
  EXPECT_LT(car->speed, 1);
}

// Without draw data the wheel objects are posed only when asked; then they stand on the road
// under their springs and show their spin.
TEST(Vehicle, WheelObjectsPosedOnRequestStandOnTheRoad) {
  test::EngineFixture f;
  eng::Application::SetBuildsDrawData(false);
  struct Restore {
    ~Restore() { eng::Application::SetBuildsDrawData(true); }
  } restore;
  eng::VehicleController* car = FalconOnFlatGround();
  f.engine->RunFrames(30, kFrame);
  car->input.throttle = 1;
  f.engine->RunFrames(30, kFrame);
  car->PoseWheels();
  eng::Transform* wheel = car->frontLeftWheel.get();
  ASSERT_TRUE(wheel);
  EXPECT_NEAR(wheel->position().y, car->handling.wheelRadius, 0.02f) << "touching the road";
  EXPECT_LT(std::fabs(eng::Dot(wheel->up(), car->transform().up())), 0.999f) << "spun";
}

TEST(Vehicle, RampJumpLandsOnItsWheels) {
  TrackFixture f;
  eng::VehicleController* car = eng::GameObject::FindWithTag("Player")->GetComponent<eng::VehicleController>();
  ASSERT_TRUE(car->IsPlayer());
  float airborne = 0;
  bool landed = false;
  for (int i = 0; i < 400 && !landed; ++i) {
    // The player's own input path: full throttle up to 100 km/h, then holding the speed.
    eng::Input::SetAxis("Throttle", car->speed < 100 ? 1.0f : 0.3f);
    f.engine->Frame(kFrame);
    if (car->groundedWheels == 0) airborne += kFrame;
    landed = airborne > 0.6f && car->groundedWheels == 4;
  }
  eng::Input::ReleaseAll();
  ASSERT_TRUE(landed);
  EXPECT_GT(car->transform().position().z, 88);   // past the gap
  EXPECT_LT(car->transform().position().z, 118);  // on the landing slope
  for (int i = 0; i < 25; ++i) {
    f.engine->Frame(kFrame);
    EXPECT_GT(car->transform().up().y, 0.9f);
    EXPECT_GE(car->groundedWheels, 3);
  }
}

TEST(Vehicle, LoopIsCompletedAtItsEntrySpeedAndLeftUpright) {
  TrackFixture f;
  f.RemovePlayerCar();
  eng::VehicleController* car = SpawnCar("Falcon", {0, 0.4f, 121});
  car->rigidbody()->SetVelocity({0, 0, 25});  // 90 km/h at the foot of the loop
  car->input.throttle = 0.3f;
  float highest = 0;
  float lowestUpAtTop = 1;
  f.engine->RunUntil(
      [&] {
        Vec3 p = car->transform().position();
        highest = std::max(highest, p.y);
        if (p.y > 20) lowestUpAtTop = std::min(lowestUpAtTop, car->transform().up().y);
        return p.z > 145 && p.y < 1;
      },
      400, kFrame);
  f.engine->RunFrames(10, kFrame);
  Vec3 p = car->transform().position();
  EXPECT_GT(highest, 22);             // over the top of the 12 m loop
  EXPECT_LT(lowestUpAtTop, -0.9f);    // on its roof, on the road, at the top
  EXPECT_NEAR(p.x, 10, 2);            // on the exit road beside the entry
  EXPECT_GT(p.z, 145);
  EXPECT_GT(car->transform().up().y, 0.95f);
  EXPECT_EQ(car->groundedWheels, 4);
}

TEST(Vehicle, AIDriverCompletesTheCircuitWithoutLeavingTheRoad) {
  TrackFixture f;
  f.RemovePlayerCar();
  eng::VehicleController* car = SpawnCar("Brute", {0, 0.6f, 4});
  auto* ai = car->gameObject().AddComponent<eng::AIDriver>();
  auto* path = eng::WaypointPath::FindInScene();
  ASSERT_TRUE(path);
  f.engine->Frame(kFrame);
  EXPECT_EQ(car->gameObject().tag, "Enemy");
  int passed = 0, last = ai->currentWaypoint;
  float lowest = 10;
  f.engine->RunUntil(
      [&] {
        if (ai->currentWaypoint != last) {
          EXPECT_EQ(ai->currentWaypoint, path->Next(last)) << "waypoints in order";
          last = ai->currentWaypoint;
          ++passed;
        }
        lowest = std::min(lowest, car->transform().position().y);
        return passed > path->count();
      },
      50 * 70, kFrame);
  EXPECT_GT(passed, path->count()) << "a whole lap";
  EXPECT_EQ(ai->respawnCount, 0);
  EXPECT_GT(lowest, -0.5f);  // never fell off
}

// A loop's curve starts at its foot. With waypoints 12 m apart (five around a 10 m loop) the
// corner between the straight's line and the loop's first chord is half the loop's bend and
// spread over both: a driver reading only that reaches the foot too fast, its springs bottom out
// and the body scrapes the road (a pickup stopped dead there on the way up).
TEST(Vehicle, AIDriverReachesALoopsFootAtTheSpeedItsCurveAllows) {
  test::EngineFixture f;
  auto* road = eng::GameObject::Create("Road");
  road->SetActive(false);
  road->transform().SetPosition({0, 0, -20});
  road->AddComponent<eng::StraightPiece>()->shape = {400, 20, 0, 0.5f};
  road->SetActive(true);
  auto* pathObject = eng::GameObject::Create("Path");
  pathObject->SetActive(false);
  auto* path = pathObject->AddComponent<eng::WaypointPath>();
  path->closed = false;
  auto waypoint = [&](Vec3 at, float pitch) {
    eng::GameObject::Create("W", &pathObject->transform())->transform().SetPositionAndRotation(at, eng::Quat::Euler(pitch, 0, 0));
  };
  constexpr float kFoot = 180, kRadius = 10;
  for (float z = 0; z <= kFoot; z += 12) waypoint({0, 0, z}, 0);
  for (int i = 1; i < 5; ++i) {
    float a = i * 72 * eng::kDeg2Rad;
    waypoint({0, kRadius * (1 - std::cos(a)), kFoot + kRadius * std::sin(a)}, -i * 72.0f);
  }
  for (float z = kFoot + 12; z <= 350; z += 12) waypoint({0, 0, z}, 0);
  pathObject->SetActive(true);
  eng::VehicleController* car = SpawnCar("Falcon", {0, 0.6f, 0});
  car->gameObject().AddComponent<eng::AIDriver>()->path = path;
  float fastest = 0, atFoot = -1;
  f.engine->RunUntil(
      [&] {
        fastest = std::max(fastest, car->speed);
        if (car->transform().position().z > kFoot) atFoot = car->speed;
        return atFoot >= 0;
      },
      50 * 20, kFrame);
  EXPECT_GT(fastest, 130) << "up to speed on the straight";
  // 6 g on a 10 m loop: sqrt(6 * 9.81 * 10) m/s, 87 km/h.
  EXPECT_GT(atFoot, 75);
  EXPECT_LT(atFoot, 92);
}

TEST(Vehicle, AIDriverStopsAtTheEndOfAnOpenPath) {
  TrackFixture f;
  f.RemovePlayerCar();
  eng::WaypointPath* path = BackStraightSprint();
  eng::VehicleController* car = SpawnCar("Falcon", {60, 0.6f, 185}, 180);
  car->gameObject().AddComponent<eng::AIDriver>()->path = path;
  f.engine->RunFrames(50 * 15, kFrame);
  EXPECT_LT(car->speed, 1);
  EXPECT_NEAR(car->transform().position().z, 50, 12);
  EXPECT_NEAR(car->transform().position().x, 60, 1.5f);
}

// The player's car at the end of the path, still free to drive, has missed the finish: the bot
// puts it back through the game's reset. One that finished (no control) or an opponent stays.
TEST(Vehicle, TheBotPutsBackThePlayersCarStandingAtThePathsEndUnfinished) {
  struct Case {
    const char* tag;
    bool control;
    bool reset;
  };
  for (Case c : {Case{"Player", true, true}, Case{"Player", false, false}, Case{"Enemy", true, false}}) {
    SCOPED_TRACE(std::string(c.tag) + (c.control ? " under control" : " finished"));
    TrackFixture f;
    f.RemovePlayerCar();
    eng::WaypointPath* path = BackStraightSprint();
    eng::VehicleController* car = SpawnCar("Falcon", {60, 0.6f, 55}, 180);
    auto* ai = car->gameObject().AddComponent<eng::AIDriver>();
    ai->path = path;
    ai->carTag = c.tag;
    int resets = 0;
    eng::AIDriver::playerReset = [&] { return ++resets, true; };
    f.engine->Frame(kFrame);
    car->canControl = c.control;
    f.engine->RunFrames(50 * 8, kFrame);
    eng::AIDriver::playerReset = nullptr;
    EXPECT_EQ(resets > 0, c.reset);
  }
}

// A finish switches an opponent's driver off: its car rolls to a stop instead of keeping the
// throttle it last had.
TEST(Vehicle, ACarWhoseDriverIsSwitchedOffComesToAStop) {
  TrackFixture f;
  f.RemovePlayerCar();
  eng::VehicleController* car = SpawnCar("Falcon", {60, 0.6f, 185}, 180);
  auto* ai = car->gameObject().AddComponent<eng::AIDriver>();
  f.engine->RunFrames(50 * 3, kFrame);
  ASSERT_GT(car->speed, 40);
  ai->SetEnabled(false);
  f.engine->RunFrames(50 * 8, kFrame);
  EXPECT_LT(car->speed, 1);
}

// A driver put on the car later takes the wheel, also after another was removed (the list of
// components then has as many entries as before).
TEST(Vehicle, ADriverAddedAfterAnotherWasRemovedTakesTheWheel) {
  TrackFixture f;
  f.RemovePlayerCar();
  eng::VehicleController* car = SpawnCar("Falcon", {60, 0.6f, 185}, 180);
  car->gameObject().AddComponent<eng::AIDriver>()->SetEnabled(false);
  f.engine->RunFrames(50, kFrame);
  eng::Engine::Get().Destroy(car->gameObject().GetComponent<eng::AIDriver>());
  f.engine->Frame(kFrame);
  car->gameObject().AddComponent<eng::AIDriver>();
  f.engine->RunFrames(50 * 3, kFrame);
  EXPECT_GT(car->speed, 40);
}

// Cars bump into each other in a race; a car whose wheels come over another's roof must not be
// thrown up by its springs.
TEST(Vehicle, WheelsOverAnotherCarDoNotThrowItIntoTheAir) {
  TrackFixture f;
  f.RemovePlayerCar();
  eng::VehicleController* below = SpawnCar("Brute", {60, 0.6f, 100});
  f.engine->RunFrames(50, kFrame);
  // Its wheels come down half into the other car's body, as in a crash.
  eng::VehicleController* above = SpawnCar("Falcon", {60.3f, 1.1f, 100.5f});
  float highest = 0, fastestUp = 0;
  for (int i = 0; i < 150; ++i) {
    f.engine->Frame(kFrame);
    for (auto* car : {above, below}) {
      highest = std::max(highest, car->transform().position().y);
      fastestUp = std::max(fastestUp, car->rigidbody()->velocity().y);
    }
  }
  EXPECT_LT(highest, 3);
  EXPECT_LT(fastestUp, 5);
}

TEST(Vehicle, AIDriverRespawnsAtItsNextWaypointAtRest) {
  TrackFixture f;
  f.RemovePlayerCar();
  eng::VehicleController* car = SpawnCar("Falcon", {60, 0.6f, 100}, 180);
  auto* ai = car->gameObject().AddComponent<eng::AIDriver>();
  f.engine->Frame(kFrame);
  eng::Transform* next = eng::WaypointPath::FindInScene()->Get(ai->currentWaypoint);
  car->rigidbody()->SetAngularVelocity({0, 3, 0});
  car->rigidbody()->SetVelocity({0, -20, 0});
  ai->Respawn();
  EXPECT_LT(Distance(car->transform().position(), next->position()), 1);
  EXPECT_LT(eng::Angle(car->transform().rotation(), next->rotation()), 0.1f);
  EXPECT_EQ(car->rigidbody()->angularVelocity(), Vec3{});
  // A car that falls off, or lies on its roof, is put back by its driver.
  car->transform().SetPosition({200, 5, 100});
  f.engine->RunUntil([&] { return ai->respawnCount == 2; }, 500, kFrame);
  EXPECT_EQ(ai->respawnCount, 2);
  car->transform().SetPositionAndRotation({60, 2, 80}, eng::Quat::Euler(0, 180, 180));
  f.engine->RunUntil([&] { return ai->respawnCount == 3; }, 500, kFrame);
  EXPECT_EQ(ai->respawnCount, 3);
  EXPECT_GT(car->transform().up().y, 0.99f);
}

// A car bouncing off a wall again and again is never still for long, yet gets nowhere: its
// driver puts it back all the same, some seconds later than a car that stands still.
TEST(Vehicle, AIDriverPutsBackACarRockingOnOneSpot) {
  TrackFixture f;
  f.RemovePlayerCar();
  auto* wall = eng::GameObject::Create("Wall");
  wall->transform().SetPosition({60, 1, 92});
  wall->AddComponent<eng::BoxCollider>()->size = {14, 2, 1};
  eng::VehicleController* car = SpawnCar("Falcon", {60, 0.6f, 100}, 180);
  auto* ai = car->gameObject().AddComponent<eng::AIDriver>();
  float seconds = 0;
  for (; seconds < 15 && ai->respawnCount == 0; seconds += kFrame) {
    // Each half second the wall throws it back, as a crash into it does.
    if (std::lround(seconds / kFrame) % 25 == 24) car->rigidbody()->SetVelocity({0, 0, 4});
    f.engine->Frame(kFrame);
    if (ai->respawnCount == 0) ASSERT_GT(car->transform().position().z, 92) << "the wall holds";
  }
  EXPECT_EQ(ai->respawnCount, 1);
  EXPECT_GT(seconds, 5) << "not before the car has tried for a while";
}

TEST(Vehicle, SameRunSameTrajectory) {
  auto run = [] {
    TrackFixture f;
    eng::AIDriver::AttachBot();
    eng::VehicleController* ai = SpawnCar("Brute", {60, 0.6f, 150}, 180);
    ai->gameObject().AddComponent<eng::AIDriver>();
    f.engine->RunFrames(400, 1.0f / 60);
    Vec3 a = eng::GameObject::FindWithTag("Player")->transform().position(), b = ai->transform().position();
    return std::vector<float>{a.x, a.y, a.z, b.x, b.y, b.z};
  };
  EXPECT_EQ(run(), run());
}

TEST(Vehicle, BotDrivesThePlayerCarToTheFinish) {
  TrackFixture f;
  eng::AIDriver* bot = eng::AIDriver::AttachBot();
  ASSERT_TRUE(bot);
  auto* finish = eng::GameObject::Find("Finish")->GetComponent<eng::FinishLine>();
  eng::VehicleController* car = bot->GetComponent<eng::VehicleController>();
  float airborne = 0, highest = 0;
  f.engine->RunUntil(
      [&] {
        if (car->groundedWheels == 0) airborne += kFrame;
        highest = std::max(highest, car->transform().position().y);
        return finish->finished;
      },
      50 * 30, kFrame);
  EXPECT_TRUE(finish->finished);
  EXPECT_GT(airborne, 0.5f);  // the jump
  EXPECT_GT(highest, 22);     // the top of the loop
  EXPECT_EQ(eng::GameObject::FindWithTag("Player")->name, "PlayerCar");
  EXPECT_GT(finish->elapsed, 4);
  EXPECT_LT(finish->elapsed, 20);
}

TEST(Vehicle, HeadlessBotRunPrintsTheFinish) {
  std::string cmd = std::string(STUNTWAY_BINARY) + " --headless --scene TestTrack --bot --data-dir " +
                    test::TempDir().path() + " 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_TRUE(p);
  std::string out;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) out += buf;
  EXPECT_EQ(pclose(p), 0);
  EXPECT_NE(out.find("finish: 'PlayerCar' crossed the finish line after "), std::string::npos) << out;
}

TEST(Vehicle, MovingPlatformCarriesACarAndReleasesItWhenItLeaves) {
  TrackFixture f;
  f.RemovePlayerCar();
  auto* platform = eng::GameObject::Find("Platform")->GetComponent<MovingPlatform>();
  eng::VehicleController* car = SpawnCar("Falcon", {-40, 0.5f, 22});
  auto* crate = eng::GameObject::Create("Crate");  // not on the cars' layer: never carried
  crate->transform().SetPosition({-37, 1, 40});
  crate->AddComponent<eng::BoxCollider>();
  crate->AddComponent<eng::Rigidbody>();
  car->input.throttle = 0.3f;
  f.engine->RunUntil([&] { return bool(platform->objectCatched); }, 200, kFrame);
  ASSERT_EQ(platform->objectCatched.get(), &car->transform());
  f.engine->RunUntil([&] { return car->transform().position().z > 33; }, 200, kFrame);
  car->input = {};
  car->input.brake = 1;
  f.engine->RunUntil([&] { return car->speed < 1; }, 200, kFrame);
  car->input = {};
  car->input.handbrake = 1;
  f.engine->RunUntil([&] { return eng::Time::time() > 10; }, 1000, kFrame);  // the platform has moved 15 m
  EXPECT_EQ(car->transform().parent(), &platform->transform());
  EXPECT_NEAR(car->transform().position().x, -25, 1.5f);
  EXPECT_EQ(crate->transform().parent(), nullptr);
  car->input = {};
  car->input.throttle = 0.5f;
  f.engine->RunUntil([&] { return !platform->objectCatched; }, 300, kFrame);
  EXPECT_FALSE(platform->objectCatched);
  EXPECT_EQ(car->transform().parent(), nullptr);
}

TEST(Vehicle, PlayerCollisionsAboveTheMinimumAreReported) {
  TrackFixture f;
  eng::VehicleController* player = eng::GameObject::FindWithTag("Player")->GetComponent<eng::VehicleController>();
  ASSERT_EQ(eng::VehicleSceneManager::Instance()->activePlayerVehicle.get(), player);
  int reports = 0;
  float impact = 0;
  int id = eng::VehicleController::AddPlayerCollisionListener([&](eng::VehicleController& c, const eng::Collision& col) {
    EXPECT_EQ(&c, player);
    ++reports;
    impact = col.relativeVelocity.Length();
  });
  auto* wall = eng::GameObject::Create("Wall");
  wall->transform().SetPosition({0, 1, 40});
  wall->AddComponent<eng::BoxCollider>()->size = {10, 3, 1};
  eng::Input::SetAxis("Throttle", 1);
  f.engine->RunFrames(150, kFrame);
  eng::Input::ReleaseAll();
  eng::VehicleController::RemovePlayerCollisionListener(id);
  EXPECT_GE(reports, 1);
  EXPECT_GT(impact, player->minimumCollisionForce);
}

TEST(Vehicle, FollowCameraChasesFromTheCarsDataAndSwitchesPivot) {
  TrackFixture f;
  auto* cam = eng::GameObject::Find("Main Camera")->GetComponent<eng::FollowCamera>();
  eng::VehicleController* player = eng::GameObject::FindWithTag("Player")->GetComponent<eng::VehicleController>();
  f.engine->RunFrames(60, kFrame);
  EXPECT_FLOAT_EQ(cam->distance, player->handling.cameraDistance);
  Vec3 offset = player->transform().InverseTransformPoint(cam->transform().position());
  EXPECT_NEAR(offset.z, -player->handling.cameraDistance, 0.5f);
  EXPECT_NEAR(offset.y, player->handling.cameraHeight, 0.5f);
  cam->SwitchPivot({2, 0, 0}, eng::Quat::Euler(0, 30, 0));
  f.engine->RunFrames(150, kFrame);
  EXPECT_NEAR(cam->pivotPosition().x, 2, 0.01f);
  cam->ResetPivot();
  f.engine->RunFrames(150, kFrame);
  EXPECT_NEAR(cam->pivotPosition().x, 0, 0.01f);
  EXPECT_LT(eng::Angle(cam->pivotRotation(), eng::Quat::Identity()), 0.5f);
  cam->StopFollowing();
  Vec3 held = cam->transform().position();
  eng::AIDriver::AttachBot();
  f.engine->RunFrames(100, kFrame);
  EXPECT_EQ(cam->transform().position(), held);
}

}  // namespace
