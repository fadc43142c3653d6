#include "platform/vehicle/FollowCamera.hpp"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::Vec3;

// A car stand-in heading +z at the origin, its chase camera and, when asked, a wall between the
// two: the camera must stay on the car's side of it.
struct CameraFixture : test::EngineFixture {
  eng::GameObject* car = eng::GameObject::Create("Car");
  eng::FollowCamera* cam = nullptr;

  CameraFixture() {
    auto* g = eng::GameObject::Create("Camera");
    cam = g->AddComponent<eng::FollowCamera>();
    cam->target = &car->transform();
    cam->distance = 8;
    cam->height = 2;
  }
  void Wall(float z, Vec3 size = {20, 20, 0.5f}) {
    auto* w = eng::GameObject::Create("Wall");
    w->transform().SetPosition({0, 0, z});
    w->AddComponent<eng::BoxCollider>()->size = size;
  }
};

TEST(FollowCamera, ComesInFrontOfAWallBetweenItAndTheCar) {
  for (bool wall : {false, true}) {
    CameraFixture f;
    if (wall) f.Wall(-4);
    f.engine->RunFrames(30, 1.0f / 60);
    Vec3 p = f.cam->transform().position();
    if (!wall) {
      EXPECT_NEAR(p.z, -8, 0.01f);
      continue;
    }
    EXPECT_GT(p.z, -4 + 0.25f + f.cam->clipRadius * 0.9f) << "in front of the wall's face";
    EXPECT_LT(p.z, -1) << "no closer than it must be";
    // Still looking at the car.
    Vec3 toCar = (Vec3{0, 1, 0} - p).Normalized();
    EXPECT_GT(eng::Dot(f.cam->transform().forward(), toCar), 0.99f);
  }
}

TEST(FollowCamera, EasesBackOutOnceTheWayIsClearAndFollowsAResetAtOnce) {
  CameraFixture f;
  f.Wall(-4);
  f.engine->RunFrames(30, 1.0f / 60);
  ASSERT_GT(f.cam->transform().position().z, -4);
  eng::Engine::Get().Destroy(eng::GameObject::Find("Wall"));
  f.engine->RunFrames(1, 1.0f / 60);
  EXPECT_GT(f.cam->transform().position().z, -5) << "not all at once";
  f.engine->RunFrames(180, 1.0f / 60);
  EXPECT_NEAR(f.cam->transform().position().z, -8, 0.05f);

  // The car put back 300 m away: the camera is behind it on the next frame, not on its way.
  f.car->transform().SetPosition({300, 0, 0});
  f.engine->RunFrames(1, 1.0f / 60);
  EXPECT_LT(eng::Distance(f.cam->transform().position(), {300, 2, -8}), 0.1f);
}

// Swung 6 m to the side (as a loop's camera volume does), the camera stops short of a wall there
// and still looks at the car; with the way clear it takes the whole swing.
TEST(FollowCamera, ASwungPoseStaysOutOfAWallAtTheSide) {
  for (bool wall : {false, true}) {
    CameraFixture f;
    if (wall) {
      auto* w = eng::GameObject::Create("SideWall");
      w->transform().SetPosition({3, 0, 0});
      w->AddComponent<eng::BoxCollider>()->size = {0.5f, 20, 40};
    }
    f.engine->RunFrames(5, 1.0f / 60);
    f.cam->SwitchPivot({6, 0, 0}, eng::Quat::Euler(0, -20, 0));
    f.engine->RunFrames(240, 1.0f / 60);
    Vec3 p = f.cam->transform().position();
    if (wall)
      EXPECT_LT(p.x, 3 - 0.25f - f.cam->clipRadius * 0.9f) << "on the car's side of the wall";
    else
      EXPECT_GT(p.x, 5.5f) << "the whole swing";
    Vec3 toCar = (Vec3{0, 1, 0} - p).Normalized();
    EXPECT_GT(eng::Dot(f.cam->transform().forward(), toCar), 0.5f) << "the car in view";
  }
}

}  // namespace
