#include "platform/physics/MeshLeafGrid.hpp"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr int kX = 0, kZ = 2;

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

}  // namespace

MeshLeafGrid::MeshLeafGrid(btBvhTriangleMeshShape& mesh) : mesh_(&mesh) {
  btOptimizedBvh* tree = mesh.getOptimizedBvh();
  if (!tree || !tree->isQuantized() || tree->getQuantizedNodeArray().size() == 0) return;
  const btQuantizedBvhNode* nodes = &tree->getQuantizedNodeArray()[0];
  // The nodes in use: the root's subtree (the array may hold a spare one past it).
  int count = nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
  int leaves = 0;
  for (int i = 0; i < count; ++i) leaves += nodes[i].isLeafNode();
  cells_ = std::max(1, int(std::sqrt(float(leaves) * 0.5f)));
  std::vector<int> perCell(size_t(cells_ * cells_), 0);
  auto forCells = [&](const btQuantizedBvhNode& n, auto&& f) {
    for (int z = CellOf(n.m_quantizedAabbMin[kZ], cells_); z <= CellOf(n.m_quantizedAabbMax[kZ], cells_); ++z)
      for (int x = CellOf(n.m_quantizedAabbMin[kX], cells_); x <= CellOf(n.m_quantizedAabbMax[kX], cells_); ++x)
        f(z * cells_ + x);
  };
  for (int i = 0; i < count; ++i)
    if (nodes[i].isLeafNode()) forCells(nodes[i], [&](int c) { ++perCell[size_t(c)]; });
  start_.assign(perCell.size() + 1, 0);
  for (size_t c = 0; c < perCell.size(); ++c) start_[c + 1] = start_[c] + perCell[c];
  nodes_.resize(size_t(start_.back()));
  std::vector<int> fill(start_.begin(), start_.end() - 1);
  for (int i = 0; i < count; ++i)
    if (nodes[i].isLeafNode()) forCells(nodes[i], [&](int c) { nodes_[size_t(fill[size_t(c)]++)] = i; });
  tree_ = tree;
  treeNodes_ = nodes;
}

void MeshLeafGrid::Leaves(const unsigned short* qMin, const unsigned short* qMax, std::vector<int>& out) const {
  out.clear();
  int x0 = CellOf(qMin[kX], cells_), x1 = CellOf(qMax[kX], cells_);
  int z0 = CellOf(qMin[kZ], cells_), z1 = CellOf(qMax[kZ], cells_);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      size_t c = size_t(z * cells_ + x);
      out.insert(out.end(), nodes_.begin() + start_[c], nodes_.begin() + start_[c + 1]);
    }
  if (x0 != x1 || z0 != z1) {  // a leaf may lie in several of the cells
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
  }
  std::erase_if(out, [&](int i) {
    const btQuantizedBvhNode& n = treeNodes_[i];
    return !testQuantizedAabbAgainstQuantizedAabb(qMin, qMax, n.m_quantizedAabbMin, n.m_quantizedAabbMax);
  });
}

// As the node callbacks of btBvhTriangleMeshShape's walks do.
void MeshLeafGrid::Report(const std::vector<int>& leaves, btTriangleCallback& callback) const {
  const btStridingMeshInterface& m = *mesh_->getMeshInterface();
  const btVector3& scale = m.getScaling();
  for (int i : leaves) {
    const btQuantizedBvhNode& n = treeNodes_[i];
    int part = n.getPartId(), triangle = n.getTriangleIndex();
    const unsigned char *vertices, *indices;
    int vertexCount, vertexStride, indexStride, faceCount;
    PHY_ScalarType vertexType, indexType;
    m.getLockedReadOnlyVertexIndexBase(&vertices, vertexCount, vertexType, vertexStride, &indices, indexStride,
                                       faceCount, indexType, part);
    const unsigned char* face = indices + size_t(triangle) * size_t(indexStride);
    btVector3 corner[3];
    for (int j = 2; j >= 0; j--) {
      int index = indexType == PHY_SHORT   ? reinterpret_cast<const unsigned short*>(face)[j]
                  : indexType == PHY_UCHAR ? face[j]
                                           : int(reinterpret_cast<const unsigned*>(face)[j]);
      const unsigned char* v = vertices + size_t(index) * size_t(vertexStride);
      if (vertexType == PHY_FLOAT) {
        auto* p = reinterpret_cast<const float*>(v);
        corner[j] = btVector3(p[0] * scale.getX(), p[1] * scale.getY(), p[2] * scale.getZ());
      } else {
        auto* p = reinterpret_cast<const double*>(v);
        corner[j] = btVector3(btScalar(p[0]) * scale.getX(), btScalar(p[1]) * scale.getY(), btScalar(p[2]) * scale.getZ());
      }
    }
    callback.processTriangle(corner, part, triangle);
    m.unLockReadOnlyVertexBase(part);
  }
}

// The steps of btQuantizedBvh::walkStacklessQuantizedTreeAgainstRay, in its frame and order.
void MeshLeafGrid::RayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
                           btCollisionWorld::RayResultCallback& cb) const {
  btTransform toLocal = object.getWorldTransform().inverse();
  btVector3 source = toLocal * from, target = toLocal * to;
  Bridge bridge(source, target, cb, object);
  btVector3 direction = target - source;
  direction.safeNormalize();
  btScalar lambdaMax = direction.dot(target - source);
  for (int i = 0; i < 3; ++i) direction[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
  unsigned sign[3] = {direction[0] < 0.0, direction[1] < 0.0, direction[2] < 0.0};
  btVector3 boxMin = source, boxMax = source;
  boxMin.setMin(target);
  boxMax.setMax(target);
  unsigned short qMin[3], qMax[3];
  tree_->quantizeWithClamp(qMin, boxMin, 0);
  tree_->quantizeWithClamp(qMax, boxMax, 1);
  thread_local std::vector<int> leaves;
  Leaves(qMin, qMax, leaves);
  std::erase_if(leaves, [&](int i) {
    const btQuantizedBvhNode& n = treeNodes_[i];
    btVector3 bounds[2] = {tree_->unQuantize(n.m_quantizedAabbMin), tree_->unQuantize(n.m_quantizedAabbMax)};
    btScalar param = 1.0;
    return !btRayAabb2(source, direction, sign, bounds, param, 0.0f, lambdaMax);
  });
  Report(leaves, bridge);
}

// The steps of btQuantizedBvh::reportAabbOverlappingNodex with its stackless walk.
void MeshLeafGrid::ProcessTriangles(btTriangleCallback& callback, const btVector3& boxMin, const btVector3& boxMax) const {
  unsigned short qMin[3], qMax[3];
  tree_->quantizeWithClamp(qMin, boxMin, 0);
  tree_->quantizeWithClamp(qMax, boxMax, 1);
  thread_local std::vector<int> leaves;
  Leaves(qMin, qMax, leaves);
  Report(leaves, callback);
}

}  // namespace eng
