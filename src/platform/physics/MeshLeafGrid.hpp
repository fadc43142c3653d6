#pragma once
// Finds the triangles of a mesh shape near a ray or a box without walking the mesh's tree from
// its root: the wheels' rays and the cars' contacts with the road ask for them every step.
// Bullet's walks of a quantized tree report, in node order, every leaf whose own box passes the
// walk's tests (against a box: the boxes overlap; against a ray: that and the ray meets the
// node's box). A node's box holds its children's, so a leaf that passes has ancestors that
// pass. Here the leaves are kept in a grid over the tree's x and z, and the same tests are run
// on the leaves of the cells under the ray or box, in node order: the same triangles in the
// same order, so the same hits and contacts, for a fraction of the work on a large mesh.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class btBvhTriangleMeshShape;
class btQuantizedBvh;
class btTriangleCallback;
struct btQuantizedBvhNode;

namespace eng {

class MeshLeafGrid {
 public:
  // Not usable for a tree that is not quantized.
  explicit MeshLeafGrid(btBvhTriangleMeshShape& mesh);
  bool usable() const { return tree_ != nullptr; }

  // btCollisionWorld::rayTestSingle of the ray from `from` to `to` (world) against `object`,
  // whose shape is this grid's mesh.
  void RayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
               btCollisionWorld::RayResultCallback& cb) const;
  // btBvhTriangleMeshShape::processAllTriangles: each triangle whose leaf box meets the box.
  void ProcessTriangles(btTriangleCallback& callback, const btVector3& boxMin, const btVector3& boxMax) const;

 private:
  // The leaves of the cells that the quantized box covers, in node order, with their box test.
  void Leaves(const unsigned short* qMin, const unsigned short* qMax, std::vector<int>& out) const;
  void Report(const std::vector<int>& leaves, btTriangleCallback& callback) const;

  btBvhTriangleMeshShape* mesh_ = nullptr;
  btQuantizedBvh* tree_ = nullptr;  // null: not usable
  const btQuantizedBvhNode* treeNodes_ = nullptr;
  int cells_ = 0;           // per side
  std::vector<int> start_;  // cells_ * cells_ + 1 offsets into nodes_
  std::vector<int> nodes_;  // leaf node indices by cell, each cell's in node order
};

}  // namespace eng
