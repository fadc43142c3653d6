// The small track and car gadgets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../support/TestEngine.hpp"
#include "platform/anim/Animator.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "track/AxcelAdjuster.hpp"
#include "track/EnableDisableEventHandler.hpp"
#include "track/GravityActivator.hpp"
#include "track/MovingPlatform.hpp"
#include "platform/engine/Log.hpp"
#include "track/ObjectRotator.hpp"
#include "track/RandomObjectsActivator.hpp"
#include "track/Rotate.hpp"
#include "track/SpeedIndicator.hpp"

namespace {

using eng::Vec3;

// Compares axis by axis with an absolute tolerance, so a failure names the component that is off.
void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// The offset is set after parenting, so it counts in the parent's frame: under a rolled car the
// child is rolled along with it.
eng::Transform* Child(eng::GameObject* parent, const char* name, Vec3 local) {
  auto* g = eng::GameObject::Create(name, &parent->transform());
  g->transform().SetLocalPosition(local);
  return &g->transform();
}

TEST(AxcelAdjuster, CentresTheAxleBetweenItsJointsAndTurnsItWithTheCar) {
  struct Case {
    float roll;
    Vec3 up;
  };
  // At roll 0 an axle that ignored the car's rotation would still show the right up vector. The 20
  // degree case tells the two apart, with the expected up being world up turned by the same roll.
  const Case cases[] = {{0, {0, 1, 0}}, {20, eng::Quat::Euler(0, 0, 20) * Vec3::Up()}};
  for (const Case& c : cases) {
    test::EngineFixture f;
    auto* car = eng::GameObject::Create("Car");
    car->transform().SetEulerAngles({0, 0, c.roll});
    // Both axles start at the car's origin, so the position checks pass only if the component has
    // moved them.
    auto* axle = Child(car, "FrontAxle", {});
    auto* rear = Child(car, "RearAxle", {});
    auto* a = car->AddComponent<AxcelAdjuster>();
    a->frontAxcel = axle;
    a->rearAxcel = rear;
    a->frontLeftAxcelJoint = Child(car, "FL", {-1, 0.3f, 2});
    a->frontRightAxcelJoint = Child(car, "FR", {1, 0.3f, 2});
    a->rearLeftAxcelJoint = Child(car, "RL", {-1, 0.3f, -2});
    a->rearRightAxcelJoint = Child(car, "RR", {1, 0.3f, -2});
    f.engine->Frame(0.02f);
    Vec3 right = car->transform().right();
    // The midpoint of the joints (-1, 0.3, 2) and (1, 0.3, 2) is (0, 0.3, 2) in the car's frame.
    // It goes through TransformPoint because the axle's position is read in world space.
    ExpectNear(axle->position(), car->transform().TransformPoint({0, 0.3f, 2}));
    ExpectNear(axle->right(), right);
    ExpectNear(axle->up(), c.up);
    ExpectNear(rear->position(), car->transform().TransformPoint({0, 0.3f, -2}));
  }
}

TEST(Rotators, TurnAtTheirRatesKeepingTheOtherAngles) {
  test::EngineFixture f;
  auto* spinner = eng::GameObject::Create("Spinner");
  spinner->transform().SetEulerAngles({10, 20, 30});
  spinner->AddComponent<Rotate>();
  struct Case {
    ObjectRotator::Axis axis;
    Vec3 expected;  // local Euler angles after 1 s at -50 degrees per second, from (10, 20, 30)
  };
  // The turned axis counts from zero, not from its authored angle: X ends at 0 - 50 = -50, not at
  // 10 - 50 = -40. The two other angles stay as authored.
  const Case cases[] = {{ObjectRotator::Axis::X, {-50, 20, 30}},
                        {ObjectRotator::Axis::Y, {10, -50, 30}},
                        {ObjectRotator::Axis::Z, {10, 20, -50}}};
  // Filled in the order of the cases, so that index i below pairs a rotator with its expected
  // angles.
  std::vector<eng::GameObject*> rotators;
  for (const Case& c : cases) {
    auto* g = eng::GameObject::Create("Rotator");
    g->transform().SetLocalEulerAngles({10, 20, 30});
    auto* r = g->AddComponent<ObjectRotator>();
    r->RotateAxis = c.axis;
    r->RotarSpeed = -50;
    rotators.push_back(g);
  }
  // 50 frames of 0.02 s make the one second that the expected angles assume; the spinner goes from
  // 20 to 20 + 100 = 120 degrees about y.
  f.engine->RunFrames(50, 0.02f);
  Vec3 e = spinner->transform().eulerAngles();
  EXPECT_NEAR(e.x, 10, 0.01f);
  EXPECT_NEAR(e.y, 120, 0.05f);  // 100 degrees per second
  EXPECT_NEAR(e.z, 30, 0.01f);
  for (size_t i = 0; i < rotators.size(); ++i) {
    auto* r = rotators[i]->GetComponent<ObjectRotator>();
    EXPECT_NEAR(r->rotateDegree, -50, 0.01f);  // the remainder keeps the sign
    // Compared as rotations, because one rotation has several Euler forms: -50 and 310 degrees are
    // the same turn, and comparing the numbers would fail on them.
    eng::Quat want = eng::Quat::Euler(cases[i].expected);
    EXPECT_LT(eng::Angle(rotators[i]->transform().localRotation(), want), 0.05f) << i;
  }
  // At time scale 0 no game time passes, so ten more frames must leave the spinner at 120 degrees.
  eng::Time::SetTimeScale(0);
  f.engine->RunFrames(10, 0.02f);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 120, 0.05f);
  eng::Time::SetTimeScale(1);
}

TEST(SpeedIndicator, ShowsWholeKilometresPerHourOverKmph) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  // Fractions are cut toward zero, not rounded or floored: 87.9 gives 87 and -12.7 gives -12. NaN
  // and both infinities show 0, while finite values beyond the int range stop at its limits, as
  // 3e9 does at 2147483647.
  const std::pair<float, const char*> cases[] = {
      {87.9f, "87\nKmph"},         {0, "0\nKmph"},
      {120.999f, "120\nKmph"},     {-12.7f, "-12\nKmph"},
      {std::nanf(""), "0\nKmph"},  {kInf, "0\nKmph"},
      {-kInf, "0\nKmph"},          {3e9f, "2147483647\nKmph"},
      {-3e9f, "-2147483648\nKmph"}};
  for (auto& [kmh, text] : cases) EXPECT_EQ(SpeedIndicator::Format(kmh), text);
  test::EngineFixture f;
  auto* car = eng::GameObject::Create("Car");
  car->AddComponent<eng::VehicleController>();
  // The label sits below the car and has no controller of its own, so the indicator has to find
  // the one on its parent.
  auto* label = eng::GameObject::Create("Speed", &car->transform());
  auto* text = label->AddComponent<eng::Text>();
  label->AddComponent<SpeedIndicator>();
  // With no vehicle controller on it or above it, the indicator must leave the text alone rather
  // than write a zero speed.
  auto* lonely = eng::GameObject::Create("NoCar")->AddComponent<eng::Text>();
  lonely->text = "as authored";
  lonely->gameObject().AddComponent<SpeedIndicator>();
  f.engine->Frame(0.02f);
  EXPECT_EQ(text->text, "0\nKmph");
  EXPECT_EQ(lonely->text, "as authored");
}

TEST(RandomObjectsActivator, ShowsOneObjectAnewEachActivation) {
  test::EngineFixture f;
  auto* group = eng::GameObject::Create("Group");
  // Switched off before the component is added, so that the first activation is the one in pass 0.
  group->SetActive(false);
  auto* r = group->AddComponent<RandomObjectsActivator>();
  for (int i = 0; i < 4; ++i) r->objects.emplace_back(eng::GameObject::Create("Item" + std::to_string(i)));
  std::vector<int> seen(4, 0);
  for (int pass = 0; pass < 40; ++pass) {
    group->SetActive(true);
    int active = 0;
    for (int i = 0; i < 4; ++i)
      if (r->objects[size_t(i)]->activeSelf()) {
        ++active;
        ++seen[size_t(i)];
      }
    // Nothing in the test switches the items off between passes, so a count of one also shows that
    // the previous pick is hidden when another is chosen.
    EXPECT_EQ(active, 1);
    group->SetActive(false);
  }
  // If the picks are even and independent, the chance that one of four items never shows in 40
  // passes is about 4 * 0.75^40, or 0.00004.
  for (int s : seen) EXPECT_GT(s, 0);
  auto* empty = eng::GameObject::Create("Empty");
  empty->AddComponent<RandomObjectsActivator>();  // activates nothing, no fault
}

TEST(GravityActivator, ReleasesItsObjectsForACarRootOnItsLayer) {
  struct Case {
    int rootLayer;
    bool released;
  };
  for (const Case& c : {Case{8, true}, Case{0, false}}) {
    test::EngineFixture f;
    // There is no floor here: without gravity the car keeps to its straight line through the zone.
    eng::Physics::SetGravity({0, 0, 0});
    auto* zone = eng::GameObject::Create("Zone");
    auto* box = zone->AddComponent<eng::BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    auto* act = zone->AddComponent<GravityActivator>();
    auto* rock = eng::GameObject::Create("Rock");
    // Well to the side of both the zone and the car's path along z, so only the component can
    // change the rock's body.
    rock->transform().SetPosition({20, 0, 0});
    rock->AddComponent<eng::SphereCollider>();
    auto* rockBody = rock->AddComponent<eng::Rigidbody>();
    rockBody->isKinematic = true;
    rockBody->useGravity = false;
    act->objectsToActivateGravityUpon.emplace_back(rockBody);
    auto* car = eng::GameObject::Create("Car");
    car->layer = c.rootLayer;
    // The zone spans z from -2 to 2. At 10 m/s for 60 frames of 0.02 s the car covers about 12 m,
    // from z = -6 to about 6, and so passes right through.
    car->transform().SetPosition({0, 0, -6});
    auto* part = eng::GameObject::Create("Part", &car->transform());
    part->layer = 8;  // the test is on the root's layer, not the collider's
    part->AddComponent<eng::BoxCollider>();
    car->AddComponent<eng::Rigidbody>()->SetVelocity({0, 0, 10});
    f.engine->RunFrames(60, 0.02f);
    // Released means both changes together: the body is no longer kinematic and gravity acts on
    // it.
    EXPECT_EQ(!rockBody->isKinematic && rockBody->useGravity, c.released) << c.rootLayer;
  }
}

TEST(MovingPlatform, CatchesTheFirstCarByItsCollidersLayerAndReleasesOnAnyExit) {
  test::EngineFixture f;
  auto* platform = eng::GameObject::Create("Platform")->AddComponent<MovingPlatform>();
  // Only the collider's object gets the layer, while the root keeps its default. The platform must
  // therefore judge by the collider's layer, unlike the gravity zone above, which goes by the
  // root's.
  auto car = [](const char* name, int colliderLayer) {
    auto* root = eng::GameObject::Create(name);
    auto* body = eng::GameObject::Create("Body", &root->transform());
    body->layer = colliderLayer;
    return body->AddComponent<eng::BoxCollider>();
  };
  eng::BoxCollider* crate = car("Crate", 0);
  eng::BoxCollider* first = car("First", 8);
  eng::BoxCollider* second = car("Second", 8);
  // Has to exist before the first exit call, whose log line it counts.
  eng::LogCapture log;
  platform->OnTriggerExit(*first);  // nothing carried yet: only the log line
  EXPECT_EQ(log.Count("Trigger Exit with Body 8"), 1);
  platform->OnTriggerEnter(*crate);
  EXPECT_FALSE(platform->objectCatched);
  platform->OnTriggerEnter(*first);
  platform->OnTriggerEnter(*second);
  EXPECT_EQ(platform->objectCatched->gameObject().name, "First");
  // The car's root is parented, not the collider's object that was passed in, so the whole car
  // moves with the platform.
  EXPECT_EQ(eng::GameObject::Find("First")->transform().parent(), &platform->transform());
  EXPECT_EQ(eng::GameObject::Find("Second")->transform().parent(), nullptr);
  platform->OnTriggerExit(*crate);  // another layer: ignored
  EXPECT_EQ(eng::GameObject::Find("First")->transform().parent(), &platform->transform());
  platform->OnTriggerExit(*second);  // any car collider leaving releases the carried car
  EXPECT_EQ(eng::GameObject::Find("First")->transform().parent(), nullptr);
  EXPECT_FALSE(platform->objectCatched);
  platform->OnTriggerEnter(*second);  // free again: the next car is carried
  EXPECT_EQ(platform->objectCatched->gameObject().name, "Second");
}

// A lift authored like the track's: its animation holds 2 s at each end and travels 10 m along x
// in 2 s between them. A car body dropped onto its deck rides along.
TEST(MovingPlatform, TravelsBetweenItsEndsAndCarriesTheCarStandingOnIt) {
  test::EngineFixture f;
  auto* lift = eng::GameObject::Create("Lift");
  auto* deck = lift->AddComponent<eng::BoxCollider>();
  // Half a metre thick and centred at -0.25, so the deck's top lies at the lift's own height, y =
  // 0.
  deck->size = {6, 0.5f, 6};
  deck->center = {0, -0.25f, 0};
  auto* volume = lift->AddComponent<eng::BoxCollider>();
  volume->isTrigger = true;
  // Covers y from 0 to 2 just above the deck, so a car standing there stays inside the trigger.
  volume->size = {6, 2, 6};
  volume->center = {0, 1, 0};
  auto* platform = lift->AddComponent<MovingPlatform>();
  auto* animator = lift->AddComponent<eng::Animator>();
  auto key = [](float t, float x) { return eng::AnimKey{t, {x, 0, 0}}; };
  animator->states.push_back(
      {"Shuttle", true, 0, {{"", eng::AnimProperty::Position, {key(0, 0), key(2, 0), key(4, 10), key(6, 10), key(8, 0)}}}});
  animator->defaultState = "Shuttle";
  auto* car = eng::GameObject::Create("Car");
  // The body box is 1 m tall and centred on the root, so its underside starts 0.1 m above the
  // deck. Once settled, the root stands 0.5 m above the lift, which is the height checked below.
  car->transform().SetPosition({1, 0.6f, 0.5f});
  car->AddComponent<eng::Rigidbody>()->mass = 1000;
  auto* body = eng::GameObject::Create("Body", &car->transform());
  body->layer = 8;
  body->AddComponent<eng::BoxCollider>()->size = {2, 1, 4};

  struct Stop {
    float time, liftX;
  };
  // Held at the start, under way, held at the far end, turned and on the way back, home again.
  const Stop stops[] = {{1, 0}, {3, 5}, {4.5f, 10}, {5.5f, 10}, {7, 5}, {8.5f, 0}};
  for (const Stop& s : stops) {
    SCOPED_TRACE(s.time);
    // Stop times count from the start of the run, not from the previous stop. The small margin
    // absorbs rounding in the summed 0.02 s steps, which could otherwise cost an extra frame.
    f.engine->RunUntil([&] { return eng::Time::time() >= s.time - 1e-4f; }, 1000, 0.02f);
    // Between the ends the lift moves at 5 m/s, or 0.1 m a frame, so this tolerance fails a lift
    // that is even one frame early or late. At 3 s it is one second into its travel, hence x = 5.
    EXPECT_NEAR(lift->transform().position().x, s.liftX, 0.05f);
    EXPECT_EQ(car->transform().parent(), &lift->transform());
    EXPECT_EQ(platform->objectCatched.get(), &car->transform());
    Vec3 onDeck = car->transform().position() - lift->transform().position();
    EXPECT_NEAR(onDeck.x, 1, 0.1f);  // rides along without sliding
    EXPECT_NEAR(onDeck.y, 0.5f, 0.1f);
    EXPECT_NEAR(onDeck.z, 0.5f, 0.1f);
  }
}

TEST(EnableDisableEventHandler, RaisesItsEventsOnActivationChanges) {
  std::vector<std::string> calls;  // outlives the engine, whose teardown raises onDisableEvent
  test::EngineFixture f;
  auto* g = eng::GameObject::Create("Lamp");
  // Inactive until both listeners are attached, so the first "on" comes from the SetActive call
  // below and not from adding the component.
  g->SetActive(false);
  auto* h = g->AddComponent<EnableDisableEventHandler>();
  h->onEnableEvent.AddListener([&] { calls.push_back("on"); });
  h->onDisableEvent.AddListener([&] { calls.push_back("off"); });
  g->SetActive(true);
  g->SetActive(false);
  g->SetActive(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off", "on"}));
}

}  // namespace
