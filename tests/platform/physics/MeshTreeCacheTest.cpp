// A mesh's tree stored by one run and read by the next must be the tree Bullet builds, to the
// byte (the cars' contacts and the wheels' rays walk it); a file that is damaged, or that
// belongs to other triangles, must never be taken, nor one whose nodes would lead a walk
// outside the tree or the mesh.
#include "platform/physics/MeshTreeCache.hpp"

#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"
#include "../../support/TestEngine.hpp"

namespace {

using Triangles = eng::MeshTreeCache::Triangles;

// Bumpy ground of 12 x 12 quads; `lift` moves it up, for a second mesh.
std::unique_ptr<btTriangleMesh> Bumps(float lift = 0) {
  auto mesh = std::make_unique<btTriangleMesh>();
  auto at = [&](int x, int z) { return btVector3(float(x), std::sin(float(x * z)) + lift, float(z)); };
  for (int z = 0; z < 12; ++z)
    for (int x = 0; x < 12; ++x) {
      mesh->addTriangle(at(x, z), at(x, z + 1), at(x + 1, z + 1));
      mesh->addTriangle(at(x, z), at(x + 1, z + 1), at(x + 1, z));
    }
  return mesh;
}

// Everything a tree holds: its box and quantization, its walk, its nodes and subtrees.
struct Image : btOptimizedBvh {
  static std::string Of(const btOptimizedBvh& t) {
    std::string out;
    auto add = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    for (auto corner : {&Image::m_bvhAabbMin, &Image::m_bvhAabbMax, &Image::m_bvhQuantization})
      add(static_cast<const btScalar*>(t.*corner), 4 * sizeof(btScalar));
    add(&(t.*&Image::m_curNodeIndex), sizeof(int));
    add(&(t.*&Image::m_useQuantization), sizeof(bool));
    add(&(t.*&Image::m_traversalMode), sizeof(btTraversalMode));
    const QuantizedNodeArray& nodes = t.*&Image::m_quantizedContiguousNodes;
    add(&nodes[0], size_t(nodes.size()) * sizeof(btQuantizedBvhNode));
    const BvhSubtreeInfoArray& subtrees = t.*&Image::m_SubtreeHeaders;
    add(&subtrees[0], size_t(subtrees.size()) * sizeof(btBvhSubtreeInfo));
    EXPECT_EQ((t.*&Image::m_leafNodes).size(), 0);
    return out;
  }
};

struct MeshTreeCacheTest : ::testing::Test {
  test::TempDir data;
  std::unique_ptr<btTriangleMesh> mesh = Bumps();
  btBvhTriangleMeshShape built{mesh.get(), true};
  Triangles triangles = eng::MeshTreeCache::BytesOf(*mesh);
  MeshTreeCacheTest() { eng::Paths::SetDataDir(data.path()); }
  ~MeshTreeCacheTest() override { eng::Paths::UseDefaults(); }

  std::string File() { return *eng::ReadFile(eng::MeshTreeCache::FileOf(triangles)); }
  std::string PassedOver(const std::string& why) {
    return "Mesh tree " + eng::MeshTreeCache::FileOf(triangles) + " passed over (" + why + "): the tree is built again";
  }
  void Write(const std::string& bytes) { std::ofstream(eng::MeshTreeCache::FileOf(triangles), std::ios::binary) << bytes; }
};

TEST_F(MeshTreeCacheTest, AStoredTreeReadsBackAsBuilt) {
  EXPECT_FALSE(eng::MeshTreeCache::Load(triangles));  // nothing stored yet
  eng::MeshTreeCache::Store(triangles, *built.getOptimizedBvh());
  auto stored = eng::MeshTreeCache::Load(triangles);
  ASSERT_TRUE(stored);
  EXPECT_EQ(Image::Of(*stored), Image::Of(*built.getOptimizedBvh()));
  // Another mesh under the same file name is not taken for this one.
  auto other = Bumps(1);
  Triangles otherTriangles = eng::MeshTreeCache::BytesOf(*other);
  eng::RenameFile(eng::MeshTreeCache::FileOf(triangles), eng::MeshTreeCache::FileOf(otherTriangles));
  EXPECT_FALSE(eng::MeshTreeCache::Load(otherTriangles));
}

TEST_F(MeshTreeCacheTest, ADamagedFileIsPassedOver) {
  eng::MeshTreeCache::Store(triangles, *built.getOptimizedBvh());
  const std::string good = File();
  struct Case {
    std::function<std::string(std::string)> damage;
    const char* why;
  };
  const Case cases[] = {
      {[](std::string f) { return f.substr(0, f.size() - 7); }, "its size does not match its contents"},
      {[](std::string f) { return f.substr(0, 5); }, "too short"},
      {[](std::string f) { f[f.size() - 100] ^= 1; return f; }, "its sum does not match"},
      {[](std::string f) { f[60] ^= 1; return f; }, "its sum does not match"},  // the tree's box
      {[](std::string f) { f[0] = 'X'; return f; }, "not a mesh tree"},
  };
  for (const Case& c : cases) {
    Write(c.damage(good));
    eng::LogCapture log;
    EXPECT_FALSE(eng::MeshTreeCache::Load(triangles)) << c.why;
    EXPECT_TRUE(log.Contains(PassedOver(c.why), eng::LogLevel::Warning)) << c.why;
  }
}

// Files whose sums are right (a tree stored so) but whose nodes would lead a walk astray.
TEST_F(MeshTreeCacheTest, NodesOutsideTheTreeOrTheMeshAreRefused) {
  QuantizedNodeArray& nodes = built.getOptimizedBvh()->getQuantizedNodeArray();
  int leaf = 0, inner = 0;
  while (!nodes[leaf].isLeafNode()) ++leaf;
  while (nodes[inner].isLeafNode()) ++inner;
  struct Case {
    int node, value;
    const char* why;
  };
  const Case cases[] = {
      {leaf, 12 * 12 * 2, "a leaf names no triangle"},  // one past the last
      {leaf, 1 << 21, "a leaf names no triangle"},      // in another part
      {inner, -(1 << 20), "a node skips outside the tree"},
      {inner, -1, "a node skips outside the tree"},  // past itself only, not its children
      {inner, INT_MIN, "a node skips outside the tree"},
  };
  for (const Case& c : cases) {
    int kept = nodes[c.node].m_escapeIndexOrTriangleIndex;
    nodes[c.node].m_escapeIndexOrTriangleIndex = c.value;
    eng::MeshTreeCache::Store(triangles, *built.getOptimizedBvh());
    nodes[c.node].m_escapeIndexOrTriangleIndex = kept;
    eng::LogCapture log;
    EXPECT_FALSE(eng::MeshTreeCache::Load(triangles)) << c.value;
    EXPECT_TRUE(log.Contains(PassedOver(c.why), eng::LogLevel::Warning)) << c.value;
  }
}

}  // namespace
