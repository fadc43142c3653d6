#include "platform/physics/MeshLeafGrid.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {
namespace {

// A cell is no smaller than a wheel's ray or a car's box, so that most queries meet one cell
// (a leaf found in several cells must be sorted back into node order), and no smaller than a
// quarter of a typical leaf along each side, so that a cell holds few leaves a query misses.
// (Tried on the race levels: 4 m and a quarter ran fewest instructions.)
constexpr float kQuerySize = 4.0f;
constexpr float kLeafShare = 0.25f;
constexpr int kCellsPerLeaf = 4;  // at most, to bound the grid's size

// The cell of a quantized coordinate (0 to 65535) along one side of `cells`.
int CellOf(unsigned short q, int cells) { return int((unsigned(q) * unsigned(cells)) >> 16); }

// Reports a triangle's hit to the query's callback, as btCollisionWorld::rayTestSingle does.
struct Bridge final : btTriangleRaycastCallback {
  Bridge(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& cb,
         const btCollisionObject& o)
      : btTriangleRaycastCallback(from, to, cb.m_flags), result(cb), object(o) {
    m_hitFraction = cb.m_closestHitFraction;
  }
  btCollisionWorld::RayResultCallback& result;
  const btCollisionObject& object;
  btScalar reportHit(const btVector3& normal, btScalar fraction, int part, int triangle) override {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = part;
    info.m_triangleIndex = triangle;
    btCollisionWorld::LocalRayResult r(&object, &info, object.getWorldTransform().getBasis() * normal, fraction);
    return result.addSingleResult(r, true);
  }
};

// A ray in a mesh's frame as the walk of the mesh's tree tests node boxes against it, and the
// callback that tests the triangles against it.
struct LocalRay {
  LocalRay(const btVector3& source, const btVector3& target, btCollisionWorld::RayResultCallback& cb,
           const btCollisionObject& o)
      : bridge(source, target, cb, o) {
    btVector3 direction = target - source;
    direction.safeNormalize();
    lambdaMax = direction.dot(target - source);
    for (int i = 0; i < 3; ++i)
      inverse[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
    for (int i = 0; i < 3; ++i) sign[i] = inverse[i] < 0.0;
  }
  Bridge bridge;
  btVector3 inverse;  // of the direction
  btScalar lambdaMax;
  unsigned sign[3];
};

}  // namespace

MeshLeafGrid::MeshLeafGrid(btBvhTriangleMeshShape& mesh) {
  btOptimizedBvh* tree = mesh.getOptimizedBvh();
  if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) return;
  const btQuantizedBvhNode* nodes = &tree->getQuantizedNodeArray()[0];
  // The nodes in use: the root's subtree (the array may hold a spare one past it).
  int count = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();

  // Each leaf's triangle, read as btBvhTriangleMeshShape's node callbacks read it.
  const btStridingMeshInterface& m = *mesh.getMeshInterface();
  const btVector3& scale = m.getScaling();
  std::vector<Entry> inOrder;  // each leaf's entry, in node order
  inOrder.reserve(size_t(count + 1) / 2);  // a binary tree of `count` nodes has this many leaves
  leaves_.reserve(inOrder.capacity());
  for (int i = 0; i < count; ++i) {
    const btQuantizedBvhNode& n = nodes[i];
    if (!n.isLeafNode()) continue;
    Leaf leaf;
    leaf.bounds[0] = tree->unQuantize(n.m_quantizedAabbMin);
    leaf.bounds[1] = tree->unQuantize(n.m_quantizedAabbMax);
    leaf.part = n.getPartId();
    leaf.triangle = n.getTriangleIndex();
    const unsigned char *vertices, *indices;
    int vertexCount, vertexStride, indexStride, faceCount;
    PHY_ScalarType vertexType, indexType;
    m.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                       faceCount, indexType, leaf.part);
    const unsigned char* face = indices + size_t(leaf.triangle) * size_t(indexStride);
    for (int j = 2; j >= 0; j--) {
      int index = indexType == PHY_SHORT   ? reinterpret_cast<const unsigned short*>(face)[j]
                  : indexType == PHY_UCHAR ? face[j]
                                           : int(reinterpret_cast<const unsigned*>(face)[j]);
      const unsigned char* v = vertices + size_t(index) * size_t(vertexStride);
      if (vertexType == PHY_FLOAT) {
        auto* p = reinterpret_cast<const float*>(v);
        leaf.corner[j] = btVector3(p[0] * scale.getX(), p[1] * scale.getY(), p[2] * scale.getZ());
      } else {
        auto* p = reinterpret_cast<const double*>(v);
        leaf.corner[j] =
            btVector3(btScalar(p[0]) * scale.getX(), btScalar(p[1]) * scale.getY(), btScalar(p[2]) * scale.getZ());
      }
    }
    m.unLockReadOnlyVertexBase(leaf.part);
    Entry e;
    for (int k = 0; k < 3; ++k) {
      e.min[k] = n.m_quantizedAabbMin[k];
      e.max[k] = n.m_quantizedAabbMax[k];
    }
    e.leaf = int(leaves_.size());
    inOrder.push_back(e);
    leaves_.push_back(leaf);
  }

  // Cells along each side: a share of a typical leaf (the median), at least kQuerySize.
  btVector3 lo = tree->unQuantize(nodes[0].m_quantizedAabbMin), hi = tree->unQuantize(nodes[0].m_quantizedAabbMax);
  float cell[3];
  std::vector<float> sides(leaves_.size());
  for (int a = 0; a < 3; ++a) {
    for (size_t i = 0; i < leaves_.size(); ++i) sides[i] = leaves_[i].bounds[1][a] - leaves_[i].bounds[0][a];
    std::nth_element(sides.begin(), sides.begin() + sides.size() / 2, sides.end());
    cell[a] = std::max(sides[sides.size() / 2] * kLeafShare, kQuerySize);
  }
  long limit = long(leaves_.size()) * kCellsPerLeaf;
  for (;;) {
    long total = 1;
    for (int a = 0; a < 3; ++a) {
      cells_[a] = int(std::clamp((hi[a] - lo[a]) / cell[a], 1.0f, 65536.0f));
      total *= cells_[a];
    }
    if (total <= limit) break;
    for (float& c : cell) c *= 1.25f;
  }

  auto forCells = [&](const Entry& e, auto&& f) {
    int lo[3], hi[3];
    Cells(e.min, e.max, lo, hi);
    for (int z = lo[2]; z <= hi[2]; ++z)
      for (int y = lo[1]; y <= hi[1]; ++y)
        for (int x = lo[0]; x <= hi[0]; ++x) f(Cell(x, y, z));
  };
  std::vector<int> perCell(size_t(cells_[0] * cells_[1] * cells_[2]), 0);
  for (const Entry& e : inOrder) forCells(e, [&](size_t c) { ++perCell[c]; });
  start_.assign(perCell.size() + 1, 0);
  for (size_t c = 0; c < perCell.size(); ++c) start_[c + 1] = start_[c] + perCell[c];
  entries_.resize(size_t(start_.back()));
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (const Entry& e : inOrder) forCells(e, [&](size_t c) { entries_[size_t(fill[c]++)] = e; });
  tree_ = tree;
}

void MeshLeafGrid::Cells(const unsigned short* qMin, const unsigned short* qMax, int* lo, int* hi) const {
  for (int a = 0; a < 3; ++a) {
    lo[a] = CellOf(qMin[a], cells_[a]);
    hi[a] = CellOf(qMax[a], cells_[a]);
  }
}

template <class F>
void MeshLeafGrid::ForLeaves(const unsigned short* qMin, const unsigned short* qMax, F&& f) const {
  int lo[3], hi[3];
  Cells(qMin, qMax, lo, hi);
  // testQuantizedAabbAgainstQuantizedAabb, stopping at the first side apart: most leaves of
  // a cell lie beside a query's box.
  auto meets = [&](const Entry& e) {
    return e.min[0] <= qMax[0] && e.max[0] >= qMin[0] && e.min[2] <= qMax[2] && e.max[2] >= qMin[2] &&
           e.min[1] <= qMax[1] && e.max[1] >= qMin[1];
  };
  if (lo[0] == hi[0] && lo[1] == hi[1] && lo[2] == hi[2]) {  // the usual case: one cell, in node order
    size_t c = Cell(lo[0], lo[1], lo[2]);
    for (int i = start_[c]; i < start_[c + 1]; ++i)
      if (meets(entries_[size_t(i)])) f(leaves_[size_t(entries_[size_t(i)].leaf)]);
    return;
  }
  // A leaf may lie in several of the cells: the leaves met are sorted back into node order.
  thread_local std::vector<int> met;
  met.clear();
  for (int z = lo[2]; z <= hi[2]; ++z)
    for (int y = lo[1]; y <= hi[1]; ++y)
      for (int x = lo[0]; x <= hi[0]; ++x) {
        size_t c = Cell(x, y, z);
        for (int i = start_[c]; i < start_[c + 1]; ++i)
          if (meets(entries_[size_t(i)])) met.push_back(entries_[size_t(i)].leaf);
      }
  std::sort(met.begin(), met.end());
  met.erase(std::unique(met.begin(), met.end()), met.end());
  for (int i : met) f(leaves_[size_t(i)]);
}

void MeshLeafGrid::Report(const Leaf& leaf, btTriangleCallback& callback) const {
  btVector3 corner[3] = {leaf.corner[0], leaf.corner[1], leaf.corner[2]};  // the callback may write to them
  callback.processTriangle(corner, leaf.part, leaf.triangle);
}

// The steps of btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay, in its frame and order.
void MeshLeafGrid::RayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                           btCollisionWorld::RayResultCallback& cb) const {
  btTransform toLocal = object.getWorldTransform().inverse();
  btVector3 source = toLocal * from, target = toLocal * to;
  btVector3 boxMin = source, boxMax = source;
  boxMin.setMin(target);
  boxMax.setMax(target);
  unsigned short qMin[3], qMax[3];
  tree_->quantizeWithClamp(qMin, boxMin, 0);
  tree_->quantizeWithClamp(qMax, boxMax, 1);
  // The ray's direction and the triangle callback are set up at the first leaf whose box meets
  // the ray's: most meshes the ray is tried against have none under it.
  std::optional<LocalRay> ray;
  ForLeaves(qMin, qMax, [&](const Leaf& leaf) {
    if (!ray) ray.emplace(source, target, cb, object);
    btScalar param = 1.0;
    if (btRayAabb2(source, ray->inverse, ray->sign, leaf.bounds, param, 0.0f, ray->lambdaMax)) Report(leaf, ray->bridge);
  });
}

// The steps of btQuantizedBvh::reportAabbOverlappingNodex with its stackless walk.
void MeshLeafGrid::ProcessTriangles(btTriangleCallback& callback, const btVector3& boxMin, const btVector3& boxMax) const {
  unsigned short qMin[3], qMax[3];
  tree_->quantizeWithClamp(qMin, boxMin, 0);
  tree_->quantizeWithClamp(qMax, boxMax, 1);
  ForLeaves(qMin, qMax, [&](const Leaf& leaf) { Report(leaf, callback); });
}

}  // namespace eng
