/*
 * Checks the matrix, frustum and camera arithmetic against points whose place in the view can be
 * worked out by hand. One view-projection matrix serves both the projection test and the frustum
 * test, so changing its camera shifts the expected numbers in both. The camera test needs an
 * engine fixture because it creates game objects; the rest is plain arithmetic.
 */
#include "platform/render/Mat4.hpp"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "support/TestEngine.hpp"

namespace {

using eng::Mat4;
using eng::Quat;
using eng::Vec3;

// A camera 10 m behind the origin looking along +z, 16:9.
Mat4 ViewProjection() {
  // The right-hand factor applies first: world to view, then view to clip. Near 0.3 and far 100
  // count from the eye at z = -10, which puts the planes at world z = -9.7 and z = 90.
  return Mat4::Perspective(60, 16.0f / 9.0f, 0.3f, 100) * Mat4::View({0, 0, -10}, Quat::Identity());
}

TEST(Mat4, ProjectionKeepsTheEnginesAxes) {
  Mat4 vp = ViewProjection();
  Vec3 centre = vp.MultiplyPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 0, 1e-5f);
  EXPECT_NEAR(centre.y, 0, 1e-5f);
  EXPECT_GT(vp.MultiplyPoint({1, 0, 0}).x, 0) << "x is right on screen";
  EXPECT_GT(vp.MultiplyPoint({0, 1, 0}).y, 0) << "y is up on screen";
  EXPECT_LT(vp.MultiplyPoint({0, 0, 0}).z, vp.MultiplyPoint({0, 0, 50}).z) << "farther is deeper";
  EXPECT_NEAR(vp.MultiplyPoint({0, 0, -9.7f}).z, -1, 1e-4f) << "the near plane";
  EXPECT_NEAR(vp.MultiplyPoint({0, 0, 90}).z, 1, 1e-4f) << "the far plane";
}

TEST(Mat4, ViewUndoesTheCameraPose) {
  Vec3 eye{3, 4, -5};
  Quat rot = Quat::Euler(20, 130, 10);
  Mat4 view = Mat4::View(eye, rot);
  Vec3 ahead = eye + rot * Vec3{0, 0, 7};
  Vec3 inView = view.MultiplyPoint(ahead);
  EXPECT_NEAR(inView.x, 0, 1e-4f);
  EXPECT_NEAR(inView.y, 0, 1e-4f);
  EXPECT_NEAR(inView.z, 7, 1e-4f);
}

TEST(Mat4, InverseOfAPoseWithUnevenScale) {
  Mat4 m = Mat4::TRS({1, -2, 3}, Quat::Euler(30, 45, 60), {2, 0.5f, 3});
  Mat4 id = m * m.Inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(id.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;
  Vec3 p{0.3f, 0.7f, -1.1f};
  Vec3 back = m.Inverse().MultiplyPoint(m.MultiplyPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-5f);
  EXPECT_NEAR(back.z, p.z, 1e-5f);
}

TEST(Frustum, KeepsWhatTheCameraCanSee) {
  eng::Frustum f = eng::Frustum::FromViewProjection(ViewProjection());
  // At the origin, 10 units ahead of the eye, the view's half-width is 10 * tan(30°) * 16/9, about
  // 10.3. The point x = 60 lies about 35 units outside the right plane: too far for radius 1,
  // within reach of radius 60.
  struct Case {
    Vec3 centre;
    float radius;
    bool visible;
    const char* what;
  } cases[] = {
      {{0, 0, 0}, 1, true, "straight ahead"},
      {{0, 0, -20}, 1, false, "behind the camera"},
      {{0, 0, 200}, 5, false, "beyond the far plane"},
      {{60, 0, 0}, 1, false, "far to the right"},
      {{0, -40, 10}, 1, false, "far below"},
      {{60, 0, 0}, 60, true, "a large sphere reaching into the view"},
      {{0, 0, 89}, 2, true, "touching the far plane"},
  };
  for (const Case& c : cases) EXPECT_EQ(f.SphereVisible(c.centre, c.radius), c.visible) << c.what;
}

TEST(Camera, ProjectsAPointAheadToTheScreensCentreAndPicksTheMainCamera) {
  test::EngineFixture fx;
  auto* low = eng::GameObject::Create("Low")->AddComponent<eng::Camera>();
  auto* high = eng::GameObject::Create("High")->AddComponent<eng::Camera>();
  high->depth = 2;
  EXPECT_EQ(eng::Camera::main(), high) << "the highest depth";
  low->gameObject().tag = "MainCamera";
  EXPECT_EQ(eng::Camera::main(), low) << "the tagged camera first";
  // A disabled camera is passed over even when tagged, so the choice falls back to depth.
  low->SetEnabled(false);
  EXPECT_EQ(eng::Camera::main(), high);

  high->transform().SetPosition({0, 2, 0});
  // The returned z is the distance ahead in world units, not a depth from -1 to 1.
  Vec3 s = high->WorldToScreenPoint({0, 2, 10}, {1280, 720});
  EXPECT_NEAR(s.x, 640, 0.01f);
  EXPECT_NEAR(s.y, 360, 0.01f);
  EXPECT_NEAR(s.z, 10, 1e-4f);
  EXPECT_LT(high->WorldToScreenPoint({0, 2, -5}, {1280, 720}).z, 0) << "behind";
}

}  // namespace
