#pragma once
// Finds the triangles of a mesh shape near a ray or a box without walking the mesh's tree from
// its root: the wheels' rays and the cars' contacts with the road ask for them every step.
// Bullet's walks of a quantized tree report, in node order, every leaf whose own box passes the
// walk's tests (against a box: the boxes overlap; against a ray: that and the ray meets the
// node's box). A node's box holds its children's, so a leaf that passes has ancestors that
// pass. Here the leaves are kept in a grid over the tree's box, and the same tests are run on
// the leaves of the cells under the ray or box, in node order: the same triangles in the same
// order, so the same hits and contacts, for a fraction of the work on a large mesh.
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include <vector>

class btBvhTriangleMeshShape;
class btQuantizedBvh;
class btTriangleCallback;

namespace eng {

class MeshLeafGrid {
 public:
  // Not usable for a tree that is not quantized. The mesh's triangles are read here once: the
  // mesh and its scaling must not change while the grid serves it.
  explicit MeshLeafGrid(btBvhTriangleMeshShape& mesh);
  bool usable() const { return tree_ != nullptr; }

  // btCollisionWorld::rayTestSingle of the ray from `from` to `to` (world) against `object`,
  // whose shape is this grid's mesh.
  void RayTest(const btVector3& from, const btVector3& to, const btCollisionObject& object,
               btCollisionWorld::RayResultCallback& cb) const;
  // btBvhTriangleMeshShape::processAllTriangles: each triangle whose leaf box meets the box.
  void ProcessTriangles(btTriangleCallback& callback, const btVector3& boxMin, const btVector3& boxMax) const;

 private:
  // A leaf as a cell lists it: its quantized box and its place in node order.
  struct Entry {
    unsigned short min[3], max[3];
    int leaf;
  };
  // A leaf's triangle as the mesh gives it (scaled), with the leaf's box unquantized.
  struct Leaf {
    btVector3 bounds[2];
    btVector3 corner[3];
    int part, triangle;
  };

  // The cells a quantized box covers, from lo to hi along each side.
  void Cells(const unsigned short* qMin, const unsigned short* qMax, int* lo, int* hi) const;
  size_t Cell(int x, int y, int z) const { return size_t((z * cells_[1] + y) * cells_[0] + x); }
  // Calls f(leaf) for each leaf whose quantized box meets the quantized box, in node order.
  template <class F>
  void ForLeaves(const unsigned short* qMin, const unsigned short* qMax, F&& f) const;
  void Report(const Leaf& leaf, btTriangleCallback& callback) const;

  btQuantizedBvh* tree_ = nullptr;  // null: not usable
  int cells_[3] = {1, 1, 1};        // along x, y and z
  std::vector<int> start_;          // one offset into entries_ per cell, and the end
  std::vector<Entry> entries_;      // each cell's leaves, in node order
  std::vector<Leaf> leaves_;        // in node order
};

}  // namespace eng
