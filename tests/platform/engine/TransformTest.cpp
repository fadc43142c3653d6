// Poses through parents, and the engine's rotation conventions.
#include <gtest/gtest.h>

#include "EngineTestSupport.hpp"

namespace engtest {
namespace {

using eng::GameObject;
using eng::Quat;
using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Rotations are equal when they turn the axes the same way (q and -q are one rotation).
void ExpectSameRotation(Quat a, Quat b) {
  // Two axes are enough: the third is their cross product, so rotations that agree on forward and
  // up agree everywhere.
  ExpectNear(a * Vec3::Forward(), b * Vec3::Forward());
  ExpectNear(a * Vec3::Up(), b * Vec3::Up());
}

TEST(Rotation, YawOfNinetyTurnsForwardToRight) {
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
  // Pitch tips the nose down; roll lifts the right side.
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), -Vec3::Up());
  // These three checks pin the sign of each angle. A flipped sign in any one would still give a
  // valid rotation, only the opposite turn.
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
}

TEST(Rotation, EulerAppliesRollThenPitchThenYaw) {
  Vec3 e{30, 50, 70};
  // In a product the rightmost factor reaches the vector first, so roll stands last and yaw first.
  Quat composed = Quat::AngleAxis(e.y, Vec3::Up()) * Quat::AngleAxis(e.x, Vec3::Right()) *
                  Quat::AngleAxis(e.z, Vec3::Forward());
  ExpectSameRotation(Quat::Euler(e), composed);
  // Seen on a vector: roll first, yaw last.
  Vec3 v{0.3f, -0.7f, 1.1f};
  // The brackets turn the vector one step at a time, without multiplying quaternions together.
  // This checks the order of composition separately from the product above.
  Vec3 stepwise = Quat::AngleAxis(e.y, Vec3::Up()) *
                  (Quat::AngleAxis(e.x, Vec3::Right()) * (Quat::AngleAxis(e.z, Vec3::Forward()) * v));
  ExpectNear(Quat::Euler(e) * v, stepwise);
  // Guards the test itself: the chosen angles must be ones where order matters, or the equalities
  // above would prove little.
  EXPECT_GT(eng::Angle(Quat::Euler(e), Quat::AngleAxis(e.z, Vec3::Forward()) * Quat::AngleAxis(e.x, Vec3::Right()) *
                                           Quat::AngleAxis(e.y, Vec3::Up())),
            1.0f)
      << "the other order is another rotation";
}

TEST(Rotation, EulerAnglesRoundTrip) {
  // Angles with pitch inside (-90, 90) come back as given (each in [0, 360)); at and beyond the
  // poles another set of angles names the same rotation.
  struct Case {
    Vec3 in;
    // When false, the numbers are not compared, but the range and the rotation still are.
    bool sameAngles;
  };
  // Pitch 271 is -89, just inside the pole, so it comes back unchanged. Pitch 120 lies beyond it:
  // {120, 40, 50} is the same rotation as {60, 220, 230}.
  const Case cases[] = {
      {{0, 0, 0}, true},      {{10, 20, 30}, true},    {{0, 90, 0}, true},     {{45, 0, 0}, true},
      {{0, 0, 45}, true},     {{350, 180, 5}, true},   {{89, 270, 359}, true}, {{271, 10, 20}, true},
      {{-30, -45, -60}, true}, {{90, 30, 0}, false},   {{270, 30, 0}, false},  {{120, 40, 50}, false},
      {{0, 720, 0}, true},    {{180, 0, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angles " << c.in.x << ", " << c.in.y << ", " << c.in.z);
    Quat q = Quat::Euler(c.in);
    Vec3 out = q.EulerAngles();
    for (float a : {out.x, out.y, out.z}) {
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    ExpectSameRotation(Quat::Euler(out), q);
    if (c.sameAngles) {
      // fmod keeps the sign of its input, so one call is not enough: -30 stays -30, becomes 330
      // after adding 360, and the outer fmod brings sums of 360 or more back, as 720 to 0.
      auto wrap = [](float d) { return std::fmod(std::fmod(d, 360.0f) + 360.0f, 360.0f); };
      Vec3 want{wrap(c.in.x), wrap(c.in.y), wrap(c.in.z)};
      // Close to the poles, as at pitch 89, a tiny error in the quaternion becomes a much larger
      // one in the angle, hence the wider tolerance.
      ExpectNear(out, want, 0.01f);
    }
  }
}

TEST(Rotation, LookRotationFacesTheDirection) {
  for (Vec3 d : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{1, 1, 1}, Vec3{0, 1, 0}, Vec3{-3, 0.5f, 2}}) {
    Quat q = Quat::LookRotation(d);
    ExpectNear(q * Vec3::Forward(), d.Normalized());
    // Looking straight up leaves no single level right axis, so {0, 1, 0} is checked for its
    // direction alone.
    if (std::fabs(d.Normalized().y) < 0.99f) {
      EXPECT_NEAR((q * Vec3::Right()).y, 0.0f, 1e-4f) << "stays level";
    }
  }
}

class Transforms : public EngineTest {};

TEST_F(Transforms, ReparentingKeepsTheWorldPose) {
  GameObject* a = GameObject::Create("a");
  a->transform().SetLocalPosition({1, 2, 3});
  a->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  a->transform().SetLocalScale({2, 2, 2});
  GameObject* b = GameObject::Create("b");
  b->transform().SetLocalPosition({-4, 0, 7});
  b->transform().SetLocalRotation(Quat::Euler(20, 10, 30));
  // Both parents are scaled evenly on purpose. An uneven parent scale combined with a turned child
  // gives a shear, which position, rotation and scale cannot express, so the world pose could not
  // be kept.
  b->transform().SetLocalScale({0.5f, 0.5f, 0.5f});

  GameObject* c = GameObject::Create("c");
  c->transform().SetPosition({5, 6, 7});
  c->transform().SetRotation(Quat::Euler(10, 20, 30));
  c->transform().SetLocalScale({3, 1, 2});
  const Vec3 pos = c->transform().position();
  const Quat rot = c->transform().rotation();
  const Vec3 scale = c->transform().lossyScale();

  // The round covers moving from no parent to a parent, between parents, back to none and under a
  // parent again. Every stop is compared with the pose taken before the first move, so drift that
  // builds up is caught too.
  for (GameObject* parent : {a, b, static_cast<GameObject*>(nullptr), a}) {
    SCOPED_TRACE(parent ? parent->name : "no parent");
    c->transform().SetParent(parent ? &parent->transform() : nullptr, true);
    ExpectNear(c->transform().position(), pos);
    ExpectSameRotation(c->transform().rotation(), rot);
    ExpectNear(c->transform().lossyScale(), scale);
    // A point in the object's space lands on the same world point.
    ExpectNear(c->transform().TransformPoint({1, 0, 0}),
               pos + rot * Vec3{scale.x, 0, 0}, 1e-3f);
  }
  // The last stop was a. The offset {5, 6, 7} - {1, 2, 3} = {4, 4, 4}, turned back by 90 degrees
  // and halved for the scale, gives {-2, 2, 2}.
  ExpectNear(c->transform().localPosition(), a->transform().InverseTransformPoint(pos));
}

TEST_F(Transforms, ReparentingWithoutWorldPositionStaysKeepsTheLocalPose) {
  GameObject* a = GameObject::Create("a");
  a->transform().SetLocalPosition({10, 0, 0});
  a->transform().SetLocalRotation(Quat::Euler(0, 90, 0));
  GameObject* c = GameObject::Create("c");
  c->transform().SetLocalPosition({0, 0, 1});
  c->transform().SetParent(&a->transform(), false);
  ExpectNear(c->transform().localPosition(), {0, 0, 1});
  // The local {0, 0, 1} is turned by the parent's yaw to {1, 0, 0} and added to its x of 10.
  ExpectNear(c->transform().position(), {11, 0, 0});
  ExpectNear(c->transform().forward(), Vec3::Right());
}

TEST_F(Transforms, CyclesAreRefused) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  a->transform().SetParent(&b->transform());
  // A refused call changes nothing: a stays a root and b stays its child. Accepting it would leave
  // a loop that a walk up the parents never gets out of.
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(b->transform().parent(), &a->transform());
  a->transform().SetParent(&a->transform());
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(Transforms, VersionCountsMovesOfTheObjectAndItsAncestors) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", &a->transform());
  unsigned v = b->transform().version();
  a->transform().Translate({1, 0, 0});
  // The child itself was not touched, yet its version must change because its world pose did. The
  // test asks for a different number and not for a certain step.
  EXPECT_NE(b->transform().version(), v);
  ExpectNear(b->transform().position(), {1, 0, 0});
}

}  // namespace
}  // namespace engtest
