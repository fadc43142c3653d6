#pragma once
// Finds the triangles of a mesh shape that a ray may cross without walking the mesh's tree from
// its root, for the wheels' rays. Bullet's ray walk of a quantized tree reports, in node order,
// every leaf whose own box passes its two tests (the ray's box against the node's, then the ray
// against the node's box): a node's box holds its children's, so a leaf that passes has
// ancestors that pass. Here the leaves are kept in a grid over the tree's x and z, and the same
// two tests are run on the leaves of the cells under the ray, in node order: the same leaves in
// the same order, so the same hit, for a fraction of the work on a large mesh.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class btBvhTriangleMeshShape;
class btQuantizedBvh;
struct btQuantizedBvhNode;

namespace eng {

class MeshRayIndex {
 public:
  // Not usable for a tree that is not quantized.
  explicit MeshRayIndex(btBvhTriangleMeshShape& mesh);

  // btCollisionWorld::rayTestSingle of the ray from `from` to `to` (world) against `object`,
  // whose shape is this index's mesh. False, having done nothing, when the index is not usable.
  bool RayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
               btCollisionWorld::RayResultCallback& cb) const;

 private:
  void Leaves(const btVector3& source, const btVector3& target, std::vector<int>& out) const;

  btBvhTriangleMeshShape* mesh_ = nullptr;
  btQuantizedBvh* tree_ = nullptr;  // null: not usable
  const btQuantizedBvhNode* treeNodes_ = nullptr;
  int cells_ = 0;           // per side
  std::vector<int> start_;  // cells_ * cells_ + 1 offsets into nodes_
  std::vector<int> nodes_;  // leaf node indices by cell, each cell's in node order
};

}  // namespace eng
