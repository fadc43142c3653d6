// The showroom orbit camera: clamps, idle circling, zoom limits and its target.
#include <gtest/gtest.h>

#include "../support/TestEngine.hpp"
#include "menus/CameraRotate.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/input/Input.hpp"

namespace {

struct TurningShowroom : test::EngineFixture {
  CameraRotate* cam = nullptr;
  explicit TurningShowroom(float yaw = 0) {
    auto* g = eng::GameObject::Create("Camera");
    g->transform().SetPosition({0, 1, -5});
    g->transform().SetEulerAngles({0, yaw, 0});
    cam = g->AddComponent<CameraRotate>();
  }
  ~TurningShowroom() { eng::Input::ReleaseAll(); }
  // One frame of dragging by (dx, dy) pixels.
  void Drag(float dx, float dy) {
    eng::Vec2 p = eng::Input::mousePosition();
    eng::Input::SetMouseButton(0, true);
    eng::Input::SetMousePosition({p.x + dx, p.y + dy});
    engine->Frame(1.0f / 60);
  }
};

TEST(CameraRotate, InitFramesTheCarAndMakesOneTarget) {
  TurningShowroom s;
  ASSERT_TRUE(s.cam->targetObject);
  EXPECT_EQ(s.cam->targetObject->gameObject().name, "Cam Target");
  EXPECT_NEAR(s.cam->targetObject->position().z, 0, 1e-4f);  // 5 in front of the camera
  EXPECT_FLOAT_EQ(s.cam->currentDistance, 5);
  eng::Transform* first = s.cam->targetObject.get();
  s.cam->averageDistance = 8;
  s.cam->Init();
  EXPECT_EQ(s.cam->targetObject.get(), first);
  EXPECT_FLOAT_EQ(s.cam->desiredDistance, 8);
  EXPECT_EQ(eng::GameObject::FindGameObjectsWithTag("Untagged").size(), 2u);  // camera and one target
}

TEST(CameraRotate, SitsAtTheOrbitDistanceBehindTheTargetMinusTheOffset) {
  // Facing +z the target is 5 ahead at (0, 1, 0); turned to +x it is at (5, 1, -5). Either way
  // the camera stays 5 behind it, then moves by minus the (world) offset.
  struct Case {
    float yaw;
    eng::Vec3 target;
  };
  for (const Case& c : {Case{0, {0, 1, 0}}, Case{90, {5, 1, -5}}}) {
    TurningShowroom s(c.yaw);
    s.cam->targetOffset = {0.5f, 1.5f, -0.25f};
    s.engine->Frame(1.0f / 60);
    eng::Vec3 target = s.cam->targetObject->position();
    eng::Vec3 camera = s.cam->transform().position();
    EXPECT_NEAR(target.x, c.target.x, 1e-4f) << c.yaw;
    EXPECT_NEAR(target.z, c.target.z, 1e-4f) << c.yaw;
    EXPECT_NEAR(camera.x, -0.5f, 1e-3f) << c.yaw;
    EXPECT_NEAR(camera.y, -0.5f, 1e-3f) << c.yaw;
    EXPECT_NEAR(camera.z, -4.75f, 1e-3f) << c.yaw;
  }
}

TEST(CameraRotate, PitchStopsAtTheLimitAndYawKeepsGrowing) {
  TurningShowroom s;
  eng::Input::SetMousePosition({500, 500});
  s.Drag(0, 0);  // the press
  for (int i = 0; i < 60; ++i) s.Drag(30, -30);  // 3 units of Mouse X and -3 of Mouse Y a frame
  EXPECT_FLOAT_EQ(s.cam->yDeg, 80);
  EXPECT_NEAR(s.cam->xDeg, 60 * 3 * 200 * 0.02f, 1);  // 720: no limit
  EXPECT_EQ(s.cam->idleTimer, 0);
}

TEST(CameraRotate, APressWhereThePointerLandsIsNoDrag) {
  // A tap (or a click on a button across the screen) puts the pointer down far from where it was:
  // that jump turns nothing; moving while held then does.
  TurningShowroom s;
  eng::Input::SetMousePosition({1214, 238});
  s.engine->Frame(1.0f / 60);
  float yaw = s.cam->xDeg, pitch = s.cam->yDeg;
  s.Drag(14, 430);
  EXPECT_EQ(s.cam->xDeg, yaw);
  EXPECT_EQ(s.cam->yDeg, pitch);
  EXPECT_EQ(s.cam->idleTimer, 0);
  s.Drag(10, 0);  // Mouse X 1: 200 * 0.02
  EXPECT_NEAR(s.cam->xDeg, yaw + 4, 1e-3f);
}

TEST(CameraRotate, CirclesByItselfOnlyAfterTheIdleTimeAndWhenOn) {
  struct Case {
    float rotateOnOff;
    bool circles;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}}) {
    TurningShowroom s;
    s.cam->rotateOnOff = c.rotateOnOff;
    float start = s.cam->xDeg;
    s.engine->RunFrames(50, 1.0f / 60);
    EXPECT_NEAR(s.cam->xDeg, start, 1e-3f);  // not yet past the idle threshold
    s.engine->RunFrames(400, 1.0f / 60);
    EXPECT_EQ(s.cam->xDeg > start + 1, c.circles) << c.rotateOnOff;
    if (c.circles) {
      EXPECT_LE(s.cam->idleSmooth, 1);
    }
  }
}

TEST(CameraRotate, MiddleButtonWithAltAndControlZoomsByPointerHeight) {
  TurningShowroom s;
  eng::Input::SetMousePosition({500, 500});
  s.engine->Frame(1.0f / 60);
  eng::Input::SetMouseButton(2, true);
  eng::Input::SetKey(eng::Key::LeftAlt, true);
  eng::Input::SetKey(eng::Key::LeftControl, true);
  eng::Input::SetMousePosition({500, 510});  // Mouse Y 1: 5 - 1 * 0.02 * 40 * 0.125 * 5
  s.engine->Frame(1.0f / 60);
  EXPECT_NEAR(s.cam->desiredDistance, 4.5f, 1e-4f);
  float yaw = s.cam->xDeg;
  eng::Input::SetKey(eng::Key::LeftControl, false);  // without both keys it is a plain idle frame
  eng::Input::SetMousePosition({500, 520});
  s.engine->Frame(1.0f / 60);
  EXPECT_NEAR(s.cam->desiredDistance, 4.5f, 1e-4f);
  EXPECT_EQ(s.cam->xDeg, yaw);
}

TEST(CameraRotate, ScrollZoomStaysWithinTheLimits) {
  TurningShowroom s;
  for (int i = 0; i < 100; ++i) {
    eng::Input::AddScroll(10);
    s.engine->Frame(1.0f / 60);
  }
  EXPECT_FLOAT_EQ(s.cam->desiredDistance, 0.6f);
  for (int i = 0; i < 200; ++i) {
    eng::Input::AddScroll(-10);
    s.engine->Frame(1.0f / 60);
  }
  EXPECT_FLOAT_EQ(s.cam->desiredDistance, 20);
  EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(-370, -80, 80), -10);
  EXPECT_FLOAT_EQ(CameraRotate::ClampAngle(400, -80, 80), 40);
}

}  // namespace
