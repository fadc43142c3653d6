// A car's smoke, skid marks and sparks: when the handbrake slides it, when it lands hard and
// when it hits something, and not while it simply drives.
#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/CarEffects.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::Vec3;
constexpr float kStep = 1.0f / 50;

struct EffectsFixture : test::EngineFixture {
  eng::VehicleController* car = nullptr;
  eng::CarEffects* fx = nullptr;
  EffectsFixture(Vec3 start) {
    EXPECT_TRUE(engine->LoadFirstScene("TestTrack"));
    engine->Frame(kStep);
    eng::Engine::Get().Destroy(eng::GameObject::FindWithTag("Player"));
    engine->Frame(kStep);
    eng::GameObject* g = eng::Layout::Instantiate("templates/cars/Falcon.json", start, eng::Quat::Identity());
    car = g->GetComponent<eng::VehicleController>();
    fx = g->GetComponent<eng::CarEffects>();
  }
  size_t Smoke() const { return fx->smoke->particles().size(); }
  size_t Sparks() const { return fx->sparks->particles().size(); }
};

// With draw data the marks' mesh follows each new mark; without (a headless game run) it is made
// when asked for: the same marks either way.
TEST(CarEffects, HandbrakeSlidesSmokeAndPlainDrivingDoesNot) {
  struct Restore {
    ~Restore() { eng::Application::SetBuildsDrawData(true); }
  } restore;
  for (bool drawData : {true, false}) {
    SCOPED_TRACE(drawData ? "with draw data" : "without draw data");
    EffectsFixture f({0, 0.6f, 5});
    eng::Application::SetBuildsDrawData(drawData);
    ASSERT_TRUE(f.fx && f.fx->smoke && f.fx->sparks);
    f.car->input.throttle = 1;
    f.engine->RunFrames(100, kStep);
    EXPECT_GT(f.car->speed, 40);
    EXPECT_EQ(f.Smoke(), 0u) << "straight and fast, no smoke";
    EXPECT_EQ(f.fx->skidMarks(), nullptr) << "no marks either";
    f.fx->skidSegments = 6;
    float roadY = f.car->transform().position().y;
    f.car->input = {};
    f.car->input.handbrake = 1;
    f.engine->RunFrames(10, kStep);
    EXPECT_TRUE(f.fx->smoking());
    EXPECT_GT(f.Smoke(), 0u);
    EXPECT_EQ(f.Sparks(), 0u);
    f.engine->RunFrames(20, kStep);
    // Marks on the road under the rear tyres, as many as the cap allows, the oldest faintest.
    auto marks = f.fx->skidMarks();
    ASSERT_TRUE(marks);
    EXPECT_EQ(marks->triangleCount(), 12u);
    ASSERT_EQ(marks->colors.size(), marks->positions.size());
    EXPECT_LT(marks->colors.front().a, marks->colors.back().a);
    for (Vec3 p : marks->positions) {
      EXPECT_LT(p.y, roadY) << "on the road, below the car's middle";
      EXPECT_GT(p.y, roadY - 1);
      EXPECT_LT(p.z, f.car->transform().position().z) << "behind the car";
    }
  }
}

TEST(CarEffects, AHardLandingPuffsAndAHitSparks) {
  EffectsFixture f({0, 9, 20});
  f.engine->RunFrames(20, kStep);
  EXPECT_EQ(f.Smoke(), 0u) << "nothing in the air";
  f.engine->RunUntil([&] { return f.car->groundedWheels >= 2; }, 100, kStep);
  f.engine->RunFrames(2, kStep);
  EXPECT_GT(f.Smoke(), 0u) << "the landing";
  EXPECT_FALSE(f.fx->smoking());

  auto* wall = eng::GameObject::Create("Wall");
  wall->transform().SetPosition({0, 1, 40});
  wall->AddComponent<eng::BoxCollider>()->size = {10, 4, 1};
  f.car->input.throttle = 1;
  f.engine->RunUntil([&] { return f.Sparks() > 0; }, 200, kStep);
  EXPECT_GT(f.Sparks(), 0u);
  EXPECT_LT(eng::Distance(f.fx->sparks->transform().position(), {f.car->transform().position().x, 1, 39.5f}), 3)
      << "at the point of the hit";
}

}  // namespace
