// Wheel rays and the cars' contacts with mesh scenery go through a grid of the mesh's leaves
// instead of Bullet's walks of its tree: every hit (fraction, normal, triangle) and every
// triangle list, in its order, must be Bullet's own, bit for bit, or runs of a level would no
// longer drive as they did.
#include "platform/physics/MeshLeafGrid.hpp"

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

struct RayHit {
  bool hit = false;
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
  int triangle = -1;
};

struct RayRecord final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int triangle = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  RayHit result() const { return {hasHit(), m_closestHitFraction, m_hitNormalWorld, triangle}; }
};

// Bumpy ground of 40 x 40 quads, 2 m each, and a flat run where rays meet edges and the shared
// corners of triangles exactly.
std::unique_ptr<btTriangleMesh> Ground() {
  auto mesh = std::make_unique<btTriangleMesh>();
  auto height = [](int x, int z) { return x < 10 ? 0.0f : std::sin(float(x) * 0.7f) * 2 + std::cos(float(z) * 0.45f) * 3; };
  for (int z = 0; z < 40; ++z)
    for (int x = 0; x < 40; ++x) {
      btVector3 a(float(x) * 2, height(x, z), float(z) * 2), b(float(x + 1) * 2, height(x + 1, z), float(z) * 2);
      btVector3 c(float(x) * 2, height(x, z + 1), float(z + 1) * 2), d(float(x + 1) * 2, height(x + 1, z + 1), float(z + 1) * 2);
      mesh->addTriangle(a, b, d);
      mesh->addTriangle(a, d, c);
    }
  return mesh;
}

TEST(MeshLeafGrid, EveryRayHitsWhatBulletsOwnTreeWalkHits) {
  auto mesh = Ground();
  btBvhTriangleMeshShape shape(mesh.get(), true);
  eng::MeshLeafGrid index(shape);
  btCollisionObject object;
  object.setCollisionShape(&shape);
  object.setWorldTransform(btTransform(btQuaternion(btVector3(0.2f, 1, 0.1f).normalized(), 0.6f), btVector3(-30, 4, 12)));

  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-45, 130), up(-12, 15), reach(0.2f, 3);
  int hits = 0, rays = 0;
  auto check = [&](btVector3 from, btVector3 to) {
    RayRecord walked(from, to), indexed(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    &object, &shape, object.getWorldTransform(), walked);
    index.RayTest(from, to, object, indexed);
    RayHit a = walked.result(), b = indexed.result();
    ++rays;
    hits += a.hit;
    ASSERT_EQ(a.hit, b.hit) << rays;
    EXPECT_EQ(a.fraction, b.fraction) << rays;
    EXPECT_EQ(a.triangle, b.triangle) << rays;
    if (a.hit)
      for (int k = 0; k < 3; ++k) EXPECT_EQ(a.normal[k], b.normal[k]) << rays;
  };
  const btTransform& pose = object.getWorldTransform();
  for (int i = 0; i < 1000; ++i) {
    // Short rays down the object's own up, as a wheel's, long ones across many cells, and rays
    // along the mesh's axes through its grid lines and corners.
    btVector3 local(across(random), up(random), across(random));
    btVector3 down = pose.getBasis() * btVector3(0, -1, 0);
    check(pose * local, pose * local + down * reach(random));
    if (i % 10 == 0) check(pose * local, pose * btVector3(across(random), up(random), across(random)));
    btVector3 corner(float(int(local.x()) / 2 * 2), 5, float(int(local.z()) / 2 * 2));
    check(pose * corner, pose * (corner - btVector3(0, 20, 0)));
  }
  EXPECT_GT(hits, rays / 8) << "the rays must meet the ground often";
}

struct TriangleList final : btTriangleCallback {
  std::vector<float> seen;  // each triangle's index, then its corners
  void processTriangle(btVector3* t, int, int index) override {
    seen.push_back(float(index));
    for (int i = 0; i < 3; ++i) seen.insert(seen.end(), {t[i].x(), t[i].y(), t[i].z()});
  }
};

TEST(MeshLeafGrid, EveryBoxGetsBulletsOwnTrianglesInBulletsOrder) {
  auto mesh = Ground();
  btBvhTriangleMeshShape shape(mesh.get(), true);
  eng::MeshLeafGrid grid(shape);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> across(-10, 90), up(-8, 10), size(0.1f, 12);
  size_t triangles = 0;
  for (int i = 0; i < 500; ++i) {
    btVector3 lo(across(random), up(random), across(random));
    btVector3 hi = lo + btVector3(size(random), size(random), size(random)) * (i % 20 == 0 ? 6.0f : 1.0f);
    TriangleList walked, gridded;
    shape.processAllTriangles(&walked, lo, hi);
    grid.ProcessTriangles(gridded, lo, hi);
    ASSERT_EQ(walked.seen, gridded.seen) << i;
    triangles += walked.seen.size() / 10;
  }
  EXPECT_GT(triangles, 2000u) << "the boxes must hold triangles";
}

}  // namespace
