// Track pieces: what they build, where the next piece attaches, and the shapes a layout refuses.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../../support/TestEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/geometry/TrackPiece.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"

namespace {

using eng::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Shapes are built without a scene, with the entry at the origin looking along +z. A curve of
// radius 20 through 90 degrees must therefore end at (20, 0, 20) looking along +x, and -90 mirrors
// it to the left.
TEST(TrackPiece, ShapesEndWhereTheNextPieceStarts) {
  struct Case {
    const char* name;
    eng::PieceGeometry g;
    Vec3 exit, exitForward;
  };
  // The loop shifts 10 to the side over one turn of radius 12, so its path leans by atan((10 / 2
  // pi) / 12), about 0.132 rad. The expected exit is turned by that angle, to about (9.91, 0,
  // 1.31), while the way out still points along +z.
  const float yaw = std::atan2(10 / (2 * eng::kPi), 12.0f);
  const Case cases[] = {
      {"straight", eng::StraightShape{30, 8, 0, 0.5f}.Build(), {0, 0, 30}, {0, 0, 1}},
      {"right curve", eng::CurveShape{20, 90, 8, 0, 0.5f}.Build(), {20, 0, 20}, {1, 0, 0}},
      {"left curve", eng::CurveShape{20, -90, 8, 6, 0.5f}.Build(), {-20, 0, 20}, {-1, 0, 0}},
      {"drop", eng::DropShape{20, 4, 8, 0.5f}.Build(), {0, -4, 20}, {0, 0, 1}},
      {"loop", eng::LoopShape{12, 8, 10, 0.5f}.Build(), {10 * std::cos(yaw), 0, 10 * std::sin(yaw)}, {0, 0, 1}},
      {"gap", eng::GapShape{15}.Build(), {0, 0, 15}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    ExpectNear(c.g.exitPosition, c.exit, 1e-3f, c.name);
    // Compares where the rotation sends forward, not the quaternions, because a quaternion and its
    // negative are the same turn.
    ExpectNear(c.g.exitRotation * Vec3::Forward(), c.exitForward, 1e-3f, c.name);
  }
  // A gap gives nothing to drive on, yet its exit above still lies 15 further on.
  EXPECT_EQ(eng::GapShape{15}.Build().mesh.triangleCount(), 0u);
  eng::PieceGeometry ramp = eng::RampShape{20, 3, 2, 8}.Build();
  ExpectNear(ramp.exitPosition, {0, 3, 20}, 1e-3f, "ramp");
  // The lip of a quadratic kicker leaves at atan(2 * 3 / 20).
  Vec3 lip = ramp.exitRotation * Vec3::Forward();
  // atan(0.3) is about 16.7 degrees; a lip at the ramp's average slope, 3 / 20 or about 8.5
  // degrees, would fail.
  EXPECT_NEAR(std::atan2(lip.y, lip.z), std::atan(0.3f), 1e-3f);
}

TEST(TrackPiece, MeshHasNormalsUvsAndATopFacingUp) {
  eng::Mesh m = eng::StraightShape{10, 4, 0, 0.5f}.Build().mesh;
  // Fatal, because normals[0] is read below.
  ASSERT_GT(m.triangleCount(), 0u);
  EXPECT_EQ(m.positions.size(), m.normals.size());
  EXPECT_EQ(m.positions.size(), m.uvs.size());
  EXPECT_EQ(m.indices.size() % 3, 0u);
  EXPECT_NEAR(m.normals[0].y, 1, 1e-5f);  // the first quad is the road surface
}

TEST(TrackPiece, PiecesSnapToThePieceTheyFollowAndCanBeDrivenOn) {
  test::EngineFixture f;
  ASSERT_TRUE(f.engine->LoadFirstScene("TestTrack"));
  auto* ramp = eng::GameObject::Find("Track/Ramp");
  auto* start = eng::GameObject::Find("Track/Start");
  ASSERT_TRUE(ramp && start);
  ExpectNear(ramp->transform().position(), start->GetComponent<eng::TrackPiece>()->ExitPosition(), 1e-4f, "ramp");
  EXPECT_TRUE(ramp->GetComponent<eng::MeshFilter>()->mesh);
  f.engine->Frame(0.02f);
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 10, 70}, {0, -1, 0}, 20, hit));  // on the ramp's slope
  EXPECT_EQ(hit.collider->gameObject().name, "Ramp");
  // The ray runs from y 10 down to -10 and would also find a flat road at 0; the band asks for a
  // point that has already climbed.
  EXPECT_GT(hit.point.y, 0.3f);
  EXPECT_LT(hit.point.y, 1.5f);
}

TEST(TrackPiece, ShapesThatCannotBeBuiltAreLoadErrorsNamingLayoutAndObject) {
  struct Case {
    const char* component;
    const char* problem;
  };
  // Three of the limits worked through: a loop 8 wide shifted by only 4 overlaps its own entry; a
  // curve of radius 3 with a half width of 4 carries its inner edge past the centre; with one
  // vertex only index 0 is valid, so 1 is the first index named.
  const Case cases[] = {
      {R"({"type": "LoopPiece", "shape": {"radius": 0}})", "loop: radius must be greater than 0"},
      {R"({"type": "LoopPiece", "shape": {"width": 8, "lateralOffset": 4}})", "the exit would run into the entry"},
      {R"({"type": "StraightPiece", "shape": {"width": 0}})", "straight: width must be greater than 0"},
      {R"({"type": "StraightPiece", "shape": {"length": 7e35}})", "straight: length must be at most 10000, got 7e+35"},
      {R"({"type": "CurvePiece", "shape": {"radius": -5}})", "curve: radius must be greater than 0"},
      {R"({"type": "CurvePiece", "shape": {"radius": 3, "width": 8}})", "must be more than half the width"},
      {R"({"type": "RampPiece", "shape": {"kicker": 0.5}})", "ramp: kicker must be 1 or more"},
      {R"({"type": "BoxPlatformPiece", "shape": {"size": [0, 1, 4]}})", "box: width (size x) must be greater than 0"},
      {R"({"type": "MeshCollider", "mesh": {"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": []}})",
       "mesh: has no triangles"},
      {R"({"type": "MeshCollider", "mesh": {"vertices": [[0,0,0]], "triangles": [0, 1, 2]}})",
       "triangle index 1 is outside the 1 vertices"},
  };
  test::TempDir assets;
  std::filesystem::create_directories(assets.path() + "/scenes");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before an engine starts on this directory.
  std::ofstream(assets.file("scenes/build.json")) << R"({"scenes": ["Broken"]})";
  int n = 0;
  for (const Case& c : cases) {
    // A fresh name per case, Broken0.json to Broken9.json, ties the path found in the error to
    // this case.
    std::string scene = "scenes/Broken" + std::to_string(n++) + ".json";
    std::ofstream(assets.file(scene)) << R"({"objects": [{"name": "Track", "children": [{"name": "Bad", "components": [)"
                                      << c.component << "]}]}]}";
    test::EngineFixture f(assets.path());
    try {
      eng::Layout::Validate(scene);
      // Reached only when nothing was thrown; the failure is non-fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.component;
    } catch (const eng::LayoutError& e) {
      std::string what = e.what();
      EXPECT_NE(what.find(scene), std::string::npos) << what;
      EXPECT_NE(what.find("Track/Bad"), std::string::npos) << what;
      EXPECT_NE(what.find(c.problem), std::string::npos) << what;
    }
  }
}

TEST(TrackPiece, APieceSetUpWrongInCodeLogsAndBuildsNothing) {
  test::EngineFixture f;
  eng::LogCapture log;
  auto* g = eng::GameObject::Create("Hole");
  // Kept inactive while the radius is set, so that the piece meets -1 when SetActive(true) wakes
  // it. Here the error is logged, not thrown as for a layout.
  g->SetActive(false);
  g->AddComponent<eng::LoopPiece>()->shape.radius = -1;
  g->SetActive(true);
  EXPECT_TRUE(log.Contains("Track piece 'Hole' cannot be built: loop: radius must be greater than 0, got -1", eng::LogLevel::Error));
  EXPECT_FALSE(g->GetComponent<eng::MeshCollider>());
}

}  // namespace
