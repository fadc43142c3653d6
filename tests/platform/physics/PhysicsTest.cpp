// Bodies, colliders, triggers and contacts on a small world built in code.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "../../support/TestEngine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "support/TestPaths.hpp"

namespace {

using eng::Vec3;

struct Recorder : eng::Component {
  std::vector<std::string> lines;
  std::vector<eng::Collision> hits;
  void OnTriggerEnter(eng::Collider& c) override { lines.push_back("enter " + c.gameObject().name); }
  void OnTriggerExit(eng::Collider& c) override { lines.push_back("exit " + c.gameObject().name); }
  void OnCollisionEnter(const eng::Collision& c) override {
    lines.push_back("hit " + (c.gameObject ? c.gameObject->name : std::string("?")));
    hits.push_back(c);
  }
};

eng::GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, int layer = 0, eng::Transform* parent = nullptr) {
  auto* g = eng::GameObject::Create(name, parent);
  g->layer = layer;
  g->transform().SetPosition(pos);
  g->AddComponent<eng::BoxCollider>()->size = size;
  return g;
}

eng::Rigidbody* Body(eng::GameObject* g, float mass = 1) {
  auto* rb = g->AddComponent<eng::Rigidbody>();
  rb->mass = mass;
  return rb;
}

eng::GameObject* Trigger(const std::string& name, Vec3 pos, Vec3 size, int layer = 0) {
  auto* g = Box(name, pos, size, layer);
  g->GetComponent<eng::BoxCollider>()->isTrigger = true;
  return g;
}

constexpr float kStep = 0.02f;

TEST(Physics, BodyFallsAndRestsOnScenery) {
  test::EngineFixture f;
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
  auto* rb = Body(crate, 5);
  auto* rec = crate->AddComponent<Recorder>();
  f.engine->RunFrames(150, kStep);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(rb->velocity().Length(), 0.05f);
  ASSERT_EQ(rec->hits.size(), 1u);
  EXPECT_EQ(rec->hits[0].gameObject->name, "Ground");
  // Falling 2.5 m: about 7 m/s at impact, downwards relative to the ground.
  EXPECT_NEAR(rec->hits[0].relativeVelocity.y, -7.0f, 0.6f);
  EXPECT_FALSE(rec->hits[0].contacts.empty());
  EXPECT_GT(rec->hits[0].contacts[0].normal.y, 0.9f);
}

TEST(Physics, EachShapeRestsOnItsLowestPointAtItsScale) {
  struct Case {
    const char* shape;
    float scale, restHeight;
  };
  const Case cases[] = {{"box", 1, 0.5f}, {"box", 2, 1}, {"sphere", 1, 0.5f}, {"sphere", 3, 1.5f}, {"capsule", 1, 1}};
  for (const Case& c : cases) {
    test::EngineFixture f;
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* g = eng::GameObject::Create(c.shape);
    g->transform().SetPosition({0, 4, 0});
    g->transform().SetLocalScale({c.scale, c.scale, c.scale});
    std::string shape = c.shape;
    if (shape == "box") g->AddComponent<eng::BoxCollider>();
    else if (shape == "sphere") g->AddComponent<eng::SphereCollider>();
    else g->AddComponent<eng::CapsuleCollider>();
    auto* rb = Body(g);
    rb->angularDrag = 5;
    f.engine->RunFrames(200, kStep);
    EXPECT_NEAR(g->transform().position().y, c.restHeight, 0.05f) << c.shape << " x" << c.scale;
  }
}

TEST(Physics, ChildCollidersBelongToTheNearestBody) {
  test::EngineFixture f;
  Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto* car = eng::GameObject::Create("Car");
  car->transform().SetPosition({0, 2, 0});
  auto* rb = Body(car, 10);
  auto* front = Box("Front", {0, 2, 1}, {1, 0.5f, 1}, 0, &car->transform());
  auto* back = Box("Back", {0, 2, -1}, {1, 0.5f, 1}, 0, &car->transform());
  f.engine->RunFrames(120, kStep);
  EXPECT_EQ(front->GetComponent<eng::Collider>()->attachedRigidbody(), rb);
  // One rigid piece: both parts rest level on the ground, one metre either side of the root.
  EXPECT_NEAR(front->transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(back->transform().position().y, 0.25f, 0.05f);
  EXPECT_NEAR(Distance(front->transform().position(), back->transform().position()), 2.0f, 0.01f);
}

TEST(Physics, TriggerReportsEachPassOnceAndHonoursLayers) {
  struct Case {
    int triggerLayer;
    bool ignore;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {0, false, {"enter Ball", "exit Ball"}},
      {3, true, {}},
  };
  for (const Case& c : cases) {
    test::EngineFixture f;
    eng::Physics::SetGravity({0, 0, 0});
    if (c.ignore) eng::Physics::IgnoreLayerCollision(c.triggerLayer, 8);
    auto* gate = Trigger("Gate", {0, 0, 5}, {4, 4, 1}, c.triggerLayer);
    auto* rec = gate->AddComponent<Recorder>();
    auto* ball = eng::GameObject::Create("Ball");
    ball->layer = 8;
    ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
    Body(ball)->SetVelocity({0, 0, 10});
    f.engine->RunFrames(100, kStep);  // 20 m: through the gate once
    EXPECT_EQ(rec->lines, c.expected) << "trigger layer " << c.triggerLayer;
  }
}

TEST(Physics, EveryColliderOfABodyPassesATriggerOnItsOwn) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  auto* gate = Trigger("Gate", {0, 0, 5}, {4, 4, 0.5f});
  auto* rec = gate->AddComponent<Recorder>();
  auto* train = eng::GameObject::Create("Train");
  Box("Head", {0, 0, 0}, {1, 1, 1}, 0, &train->transform());
  Box("Tail", {0, 0, -3}, {1, 1, 1}, 0, &train->transform());
  Body(train)->SetVelocity({0, 0, 10});
  f.engine->RunFrames(100, kStep);
  EXPECT_EQ(rec->lines, (std::vector<std::string>{"enter Head", "exit Head", "enter Tail", "exit Tail"}));
}

TEST(Physics, MovingATriggerOrABodyByItsTransformCounts) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  auto* zone = Trigger("Zone", {0, 0, 50}, {2, 2, 2});
  auto* rec = zone->AddComponent<Recorder>();
  auto* ball = eng::GameObject::Create("Ball");
  ball->AddComponent<eng::SphereCollider>();
  Body(ball);
  f.engine->RunFrames(3, kStep);
  zone->transform().SetPosition({0, 0, 0});  // the zone moves onto the ball
  f.engine->RunFrames(3, kStep);
  ball->transform().SetPosition({10, 0, 0});  // the ball is put elsewhere
  f.engine->RunFrames(3, kStep);
  EXPECT_EQ(rec->lines, (std::vector<std::string>{"enter Ball", "exit Ball"}));
  EXPECT_NEAR(ball->transform().position().x, 10, 1e-4f);
}

// A collider that changes layer where it stands: what meets it from then on meets the new layer.
TEST(Physics, AWallPutOnAnIgnoredLayerLetsABodyThrough) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  eng::Physics::IgnoreLayerCollision(9, 8);
  auto* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
  auto* ball = eng::GameObject::Create("Ball");
  ball->layer = 8;
  ball->AddComponent<eng::SphereCollider>()->radius = 0.5f;
  Body(ball)->SetVelocity({0, 0, 10});
  f.engine->RunFrames(5, kStep);  // well short of the wall
  wall->layer = 9;
  f.engine->RunFrames(100, kStep);
  EXPECT_GT(ball->transform().position().z, 15) << "through the wall";
}

// The world centre of mass is kept between asks: a new offset or pose shows at once, with no step between.
TEST(Physics, WorldCentreOfMassFollowsItsOffsetAndPose) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  auto* crate = Box("Crate", {1, 2, 3}, {1, 1, 1});
  auto* rb = Body(crate);
  f.engine->RunFrames(1, kStep);
  EXPECT_LT(eng::Distance(rb->worldCenterOfMass(), {1, 2, 3}), 1e-5f);
  rb->centerOfMass = {0, 0, 1};
  EXPECT_LT(eng::Distance(rb->worldCenterOfMass(), {1, 2, 4}), 1e-5f) << "the new offset";
  crate->transform().SetRotation(eng::Quat::Euler(0, 90, 0));
  EXPECT_LT(eng::Distance(rb->worldCenterOfMass(), {2, 2, 3}), 1e-5f) << "the offset turned with the body";
}

TEST(Physics, KinematicBodyIsCarriedByItsTransformAndPushesOthers) {
  test::EngineFixture f;
  eng::Physics::SetGravity({0, 0, 0});
  auto* pusher = Box("Pusher", {0, 0, 0}, {1, 1, 1});
  Body(pusher)->isKinematic = true;
  auto* crate = Box("Crate", {0, 0, 2}, {1, 1, 1});
  Body(crate);
  for (int i = 0; i < 50; ++i) {
    pusher->transform().SetPosition({0, 0, i * 0.1f});
    f.engine->Frame(kStep);
  }
  EXPECT_NEAR(pusher->transform().position().z, 4.9f, 1e-4f);
  EXPECT_GT(crate->transform().position().z, 5.3f);
}

TEST(Physics, ForceModesAndGravitySwitch) {
  test::EngineFixture f;
  auto* g = eng::GameObject::Create("Probe");
  g->AddComponent<eng::SphereCollider>();
  auto* rb = Body(g, 4);
  rb->useGravity = false;
  f.engine->Frame(kStep);
  rb->AddForce({0, 0, 8}, eng::ForceMode::Impulse);  // 8 / 4 kg
  EXPECT_NEAR(rb->velocity().z, 2, 1e-4f);
  rb->AddForce({0, 0, 1}, eng::ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().z, 3, 1e-4f);
  rb->AddForce({0, 0, 50}, eng::ForceMode::Acceleration);  // one step: +1 m/s
  f.engine->Frame(kStep);
  EXPECT_NEAR(rb->velocity().z, 4, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 0, 1e-5f);
  rb->useGravity = true;
  f.engine->RunFrames(50, kStep);
  EXPECT_NEAR(rb->velocity().y, -9.81f, 0.05f);
}

TEST(Physics, RaycastFindsTheNearestSolidColliderOnTheMask) {
  test::EngineFixture f;
  Box("Near", {0, 0, 5}, {2, 2, 1}, 4);
  Box("Far", {0, 0, 10}, {2, 2, 1});
  Trigger("Ghost", {0, 0, 2}, {2, 2, 1});
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "Near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 50, hit, ~(1u << 4)));
  EXPECT_EQ(hit.collider->gameObject().name, "Far");
  EXPECT_FALSE(eng::Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3, hit));
  // Wheels find the road by rays: a long ground box must answer them exactly, far along it too.
  Box("Road", {0, -10.5f, 1000}, {20, 1, 2200});
  for (float z : {0.0f, 700.0f, 1999.0f}) {
    ASSERT_TRUE(eng::Physics::Raycast({3, -9, z}, {0, -1, 0}, 2, hit)) << z;
    EXPECT_NEAR(hit.point.y, -10, 1e-3f) << z;
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f) << z;
  }
}

TEST(Physics, SameStartSameTrajectory) {
  auto run = [] {
    test::EngineFixture f;
    Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<eng::Rigidbody*> bodies;
    for (int i = 0; i < 6; ++i) {
      auto* g = Box("Crate", {i * 0.3f, 1.5f + i * 1.1f, i * 0.2f}, {1, 1, 1});
      g->transform().SetEulerAngles({i * 13.0f, i * 7.0f, 0});
      bodies.push_back(Body(g));
    }
    f.engine->RunFrames(200, kStep);
    std::vector<float> out;
    for (auto* b : bodies) {
      Vec3 p = b->transform().position();
      out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
  };
  EXPECT_EQ(run(), run());
}

// Writes down where its object is at each physics step, as game code sees it there.
struct StepProbe : eng::Component {
  std::vector<float> heights;
  void FixedUpdate() override { heights.push_back(transform().position().y); }
};

TEST(Physics, OnScreenBodiesAreDrawnBetweenStepsWhileGameCodeSeesThePhysicsPose) {
  auto run = [](bool headless, float& shownY, float& drawnY) {
    test::TempDir data;
    eng::EngineOptions o;
    o.assetsDir = STUNTWAY_SOURCE_ASSETS;
    o.dataDir = data.path();
    o.headless = headless;
    eng::Engine engine(o);
    auto* ball = eng::GameObject::Create("Ball");
    ball->transform().SetPosition({0, 50, 0});
    ball->AddComponent<eng::SphereCollider>();
    auto* rb = Body(ball);
    auto* probe = ball->AddComponent<StepProbe>();
    engine.RunFrames(45, 1.0f / 60);  // 0.75 s: 37 steps and half a step left over
    shownY = ball->transform().position().y;
    drawnY = rb->InterpolatedPosition().y;
    return probe->heights;
  };
  float headlessY, headlessDrawn, screenY, screenDrawn;
  std::vector<float> headless = run(true, headlessY, headlessDrawn);
  std::vector<float> onScreen = run(false, screenY, screenDrawn);
  EXPECT_EQ(headless, onScreen);          // drawing never changes the simulation
  EXPECT_FLOAT_EQ(screenY, screenDrawn);  // on screen the transform holds the drawn pose
  EXPECT_FLOAT_EQ(screenDrawn, headlessDrawn);
  EXPECT_GT(screenY, headlessY + 0.05f);  // half a step behind the falling body's physics pose
}

TEST(Physics, DisabledColliderStopsColliding) {
  test::EngineFixture f;
  auto* floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
  auto* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  Body(crate);
  f.engine->RunFrames(20, kStep);
  EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
  floor->GetComponent<eng::Collider>()->SetEnabled(false);
  f.engine->RunFrames(40, kStep);
  EXPECT_LT(crate->transform().position().y, -1.5f);
}

}  // namespace

// Copies of one track piece share a shape; a different mesh, even on the same vertices, or
// another scale gets its own, and a shared shape lives on while any of its colliders does.
TEST(Physics, CollidersWithTheSameTrianglesShareOneShape) {
  test::EngineFixture f;
  auto plate = [](const std::string& name, Vec3 pos, std::vector<int> triangles, Vec3 scale = {1, 1, 1}) {
    auto* g = eng::GameObject::Create(name);
    g->SetActive(false);
    g->transform().SetPosition(pos);
    g->transform().SetLocalScale(scale);
    auto* c = g->AddComponent<eng::MeshCollider>();
    c->mesh.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    c->mesh.triangles = std::move(triangles);
    g->SetActive(true);
    return c;
  };
  const std::vector<int> quad{0, 3, 2, 0, 2, 1}, otherDiagonal{0, 3, 1, 1, 3, 2};
  auto* a = plate("A", {0, 0, 0}, quad);
  auto* b = plate("B", {20, 0, 0}, quad);
  auto shape = a->MakeShape({1, 1, 1}, true);
  EXPECT_EQ(shape, b->MakeShape({1, 1, 1}, true));
  EXPECT_NE(shape, plate("C", {40, 0, 0}, otherDiagonal)->MakeShape({1, 1, 1}, true));
  EXPECT_NE(shape, a->MakeShape({2, 1, 1}, true));
  shape.reset();
  eng::Engine::Get().Destroy(&a->gameObject());
  f.engine->RunFrames(2, kStep);
  eng::RaycastHit hit;
  EXPECT_FALSE(eng::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
  ASSERT_TRUE(eng::Physics::Raycast({20, 5, 0}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "B");
  EXPECT_NEAR(hit.point.y, 0, 1e-3f);
}

// A mesh shape is handed its bounds instead of letting Bullet find them: they must be Bullet's
// own to the bit (its tree is quantized within them, so the cars' contacts hang on them). Here a
// mesh whose top is -0 (Bullet's margin makes it +0), whose bottom meets +0 before -0 and with a
// vertex that no triangle uses; and one far beyond the large number Bullet's search starts from,
// whose bounds Bullet finds its own way.
TEST(Physics, MeshShapeBoundsAreBulletsOwn) {
  struct Case {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
  };
  const Case cases[] = {
      {{{-0.0f, -0.0f, 3}, {2, -1, 0.0f}, {-4, -0.0f, -0.0f}, {7, 0, 1}, {50, 50, 50}}, {0, 1, 2, 2, 3, 0}},
      {{{-2e18f, 0, 0}, {-3e18f, 1, 0}, {-2e18f, 0, 1}}, {0, 1, 2}},
  };
  test::EngineFixture f;
  for (const Case& k : cases) {
    auto* c = eng::GameObject::Create("Plate")->AddComponent<eng::MeshCollider>();
    c->mesh.vertices = k.vertices;
    c->mesh.triangles = k.triangles;
    auto shape = c->MakeShape({1, 1, 1}, true);
    ASSERT_TRUE(shape);
    btTriangleMesh plain;
    auto corner = [&](size_t i) {
      Vec3 v = k.vertices[size_t(k.triangles[i])];
      return btVector3(v.x, v.y, v.z);
    };
    for (size_t i = 0; i < k.triangles.size(); i += 3) plain.addTriangle(corner(i), corner(i + 1), corner(i + 2));
    btBvhTriangleMeshShape bullet(&plain, true);
    auto& ours = static_cast<const btTriangleMeshShape&>(*shape);
    for (int a = 0; a < 3; ++a) {
      for (auto [mine, theirs] : {std::pair(ours.getLocalAabbMin()[a], bullet.getLocalAabbMin()[a]),
                                  std::pair(ours.getLocalAabbMax()[a], bullet.getLocalAabbMax()[a])}) {
        EXPECT_EQ(mine, theirs) << k.vertices.size() << " vertices, axis " << a;
        EXPECT_EQ(std::signbit(mine), std::signbit(theirs)) << k.vertices.size() << " vertices, axis " << a;
      }
    }
  }
}

// Rays are tried through the grids of mesh shapes and, within a ray area, against the colliders
// found in the area: every hit must be Bullet's own world ray test's, bit for bit, or runs of
// a level would no longer drive as they did.
TEST(Physics, RaysHitWhatBulletsOwnWorldRayTestHits) {
  test::EngineFixture f;
  auto ground = [](const std::string& name, Vec3 pos, Vec3 euler) {
    auto* g = eng::GameObject::Create(name);
    g->SetActive(false);
    g->transform().SetPosition(pos);
    g->transform().SetRotation(eng::Quat::Euler(euler));
    auto* c = g->AddComponent<eng::MeshCollider>();
    for (int z = 0; z <= 12; ++z)
      for (int x = 0; x <= 12; ++x)
        c->mesh.vertices.push_back({float(x) * 3, std::sin(float(x)) + std::cos(float(z) * 0.7f), float(z) * 3});
    for (int z = 0; z < 12; ++z)
      for (int x = 0; x < 12; ++x) {
        int a = z * 13 + x;
        c->mesh.triangles.insert(c->mesh.triangles.end(), {a, a + 13, a + 14, a, a + 14, a + 1});
      }
    g->SetActive(true);
  };
  ground("Flat", {0, 0, 0}, {0, 0, 0});
  ground("Tilted", {10, 1, 5}, {8, 30, -5});
  Box("Crate", {12, 2, 14}, {2, 3, 2}, 5);
  eng::Rigidbody* car = Body(Box("Car", {20, 3, 20}, {2, 1, 4}));
  f.engine->RunFrames(1, kStep);
  btCollisionWorld& world = eng::PhysicsWorld::Current()->bullet();

  std::mt19937 random(3);
  std::uniform_real_distribution<float> across(-5, 45), up(-2, 6), reach(0.3f, 4), tilt(-0.3f, 0.3f);
  int hits = 0, rays = 0;
  auto check = [&](Vec3 origin, Vec3 direction, float distance) {
    Vec3 dir = direction.Normalized();
    Vec3 end = origin + dir * distance;
    btCollisionWorld::ClosestRayResultCallback own({origin.x, origin.y, origin.z}, {end.x, end.y, end.z});
    own.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world.rayTest(own.m_rayFromWorld, own.m_rayToWorld, own);
    eng::RaycastHit hit;
    bool found = eng::Physics::Raycast(origin, direction, distance, hit);
    ++rays;
    hits += found;
    ASSERT_EQ(own.hasHit(), found) << rays;
    if (!found) return;
    EXPECT_EQ(own.m_closestHitFraction * distance, hit.distance) << rays;
    Vec3 normal = Vec3{own.m_hitNormalWorld.x(), own.m_hitNormalWorld.y(), own.m_hitNormalWorld.z()}.Normalized();
    EXPECT_TRUE(normal == hit.normal) << rays;
  };
  for (int i = 0; i < 400; ++i) {
    // Four short rays down from a car's corners in one area, as the wheels', then a long one.
    Vec3 centre{across(random), up(random), across(random)};
    if (i % 8 == 1) centre = {12, 4.5f, 14};  // over the crate
    if (i % 8 == 5) centre = {20, 4.5f, 20};  // over the car
    Vec3 down{tilt(random), -1, tilt(random)};
    Vec3 from[4];
    float length[4];
    for (int w = 0; w < 4; ++w) {
      from[w] = centre + Vec3{w % 2 ? 0.8f : -0.8f, 0, w < 2 ? 1.3f : -1.3f};
      length[w] = reach(random);
    }
    // Within the area, rays with other filters (a mask without the crate's layer, the car's
    // body ignored) hit what they hit outside any area.
    struct Filter {
      unsigned mask;
      const eng::Rigidbody* ignore;
    };
    const Filter filters[] = {{~(1u << 5), nullptr}, {eng::Physics::kAllLayers, car}};
    eng::RaycastHit outside[4][2];
    bool found[4][2];
    for (int w = 0; w < 4; ++w)
      for (int k = 0; k < 2; ++k)
        found[w][k] = eng::Physics::Raycast(from[w], down, length[w], outside[w][k], filters[k].mask, filters[k].ignore);
    {
      eng::Physics::RayArea area(from, length, down.Normalized());
      for (int w = 0; w < 4; ++w) {
        check(from[w], down, length[w]);
        for (int k = 0; k < 2; ++k) {
          eng::RaycastHit hit;
          ASSERT_EQ(found[w][k], eng::Physics::Raycast(from[w], down, length[w], hit, filters[k].mask, filters[k].ignore))
              << i << " " << k;
          EXPECT_EQ(outside[w][k].distance, hit.distance) << i << " " << k;
          EXPECT_EQ(outside[w][k].collider, hit.collider) << i << " " << k;
        }
      }
    }
    check(centre, Vec3{across(random), up(random), across(random)} - centre, 60);
  }
  EXPECT_GT(hits, rays / 4) << "the rays must meet the ground often";
}
