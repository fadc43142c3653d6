#pragma once
// Bullet's bounding volume trees of mesh shapes, kept in the data folder between runs. Building
// them is most of what making a level's colliders costs at every start, and a tree is a fixed
// function of its triangles and of Bullet's version. A stored tree is taken only for the very
// triangles it was built from (kept beside it and compared byte for byte) and only when its file
// reads back whole and consistent: its sum matches and every node stays within the tree and the
// mesh. Anything else is passed over, and the tree is built and stored again.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class btOptimizedBvh;
class btStridingMeshInterface;

namespace eng {

class MeshTreeCache {
 public:
  // The raw vertex and index bytes of a one-part mesh of `triangles` triangles.
  struct Triangles {
    std::string_view vertices, indices;
    int triangles = 0;
  };

  // The raw bytes of a one-part mesh, as Bullet holds them.
  static Triangles BytesOf(const btStridingMeshInterface& mesh);

  // A hash of the triangles, which names their file.
  static size_t KeyOf(const Triangles& mesh);
  // The quantized tree stored for these triangles, or null.
  static std::unique_ptr<btOptimizedBvh> Load(const Triangles& mesh);
  // Stores a quantized tree that Bullet built for these triangles (not waiting for the disk).
  static void Store(const Triangles& mesh, const btOptimizedBvh& tree);
  // The file a tree of these triangles is stored in.
  static std::string FileOf(const Triangles& mesh);
};

}  // namespace eng
