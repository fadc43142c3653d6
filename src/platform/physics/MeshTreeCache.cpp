#include "platform/physics/MeshTreeCache.hpp"

#include <BulletCollision/CollisionShapes/btOptimizedBvh.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/engine/Files.hpp"
#include "platform/engine/Log.hpp"

namespace eng {
namespace {

constexpr char kMagic[8] = {'S', 'W', 'T', 'R', 'E', 'E', '0', '1'};

// A file: this header, then the mesh's vertex and index bytes, the tree's nodes and its
// subtree headers, each as Bullet lays them out in memory.
struct Header {
  char magic[8];
  std::uint32_t bullet;  // the Bullet version that built the tree
  std::uint32_t vertexBytes, indexBytes, triangles;
  std::uint32_t nodes, used, subtrees, traversal;
  float bounds[12];  // the tree's low and high corners and its quantization, four floats each
  std::uint64_t sum;  // of the header before it and of the tree
};
static_assert(offsetof(Header, sum) == 88 && sizeof(Header) == 96, "no padding: every byte is written");
static_assert(std::is_trivially_copyable_v<btQuantizedBvhNode> && sizeof(btQuantizedBvhNode) == 16);
static_assert(std::is_trivially_copyable_v<btBvhSubtreeInfo> && sizeof(btBvhSubtreeInfo) == 32);

// The fields of a tree that Bullet keeps to itself and its subclasses; a tree read from a file
// is one of these, filled in.
class StoredTree final : public btOptimizedBvh {
 public:
  static constexpr btVector3 btQuantizedBvh::*kCorners[3] = {&StoredTree::m_bvhAabbMin, &StoredTree::m_bvhAabbMax,
                                                             &StoredTree::m_bvhQuantization};
  static constexpr int btQuantizedBvh::*kUsed = &StoredTree::m_curNodeIndex;
  static constexpr btTraversalMode btQuantizedBvh::*kTraversal = &StoredTree::m_traversalMode;
  static constexpr bool btQuantizedBvh::*kQuantized = &StoredTree::m_useQuantization;
  static constexpr QuantizedNodeArray btQuantizedBvh::*kNodes = &StoredTree::m_quantizedContiguousNodes;
  static constexpr BvhSubtreeInfoArray btQuantizedBvh::*kSubtrees = &StoredTree::m_SubtreeHeaders;

  void Fill(const Header& h, const btQuantizedBvhNode* nodes, const btBvhSubtreeInfo* subtrees) {
    for (int c = 0; c < 3; ++c) std::memcpy(static_cast<btScalar*>(this->*kCorners[c]), &h.bounds[4 * c], 4 * sizeof(float));
    m_curNodeIndex = int(h.used);
    m_useQuantization = true;
    m_traversalMode = btTraversalMode(h.traversal);
    m_quantizedContiguousNodes.resize(int(h.nodes));
    std::memcpy(&m_quantizedContiguousNodes[0], nodes, h.nodes * sizeof(btQuantizedBvhNode));
    m_SubtreeHeaders.resize(int(h.subtrees));
    if (h.subtrees) std::memcpy(&m_SubtreeHeaders[0], subtrees, h.subtrees * sizeof(btBvhSubtreeInfo));
    m_subtreeHeaderCount = int(h.subtrees);
  }
};

std::uint64_t SumOf(std::string_view bytes) { return std::hash<std::string_view>()(bytes); }
// The mesh's bytes are compared whole; the sum covers the rest of the file: the header before
// it and the tree.
std::uint64_t SumOf(const Header& h, std::string_view tree) {
  return SumOf({reinterpret_cast<const char*>(&h), offsetof(Header, sum)}) * 31 + SumOf(tree);
}

// Why the stored tree cannot be walked safely, or empty: each leaf names a triangle of part 0 of
// the mesh, each inner node holds its two children and skips to within the used nodes (as
// Bullet's stackless and recursive walks and the leaf grid step), each subtree lies within them.
std::string TreeProblem(const Header& h, const btQuantizedBvhNode* nodes, const btBvhSubtreeInfo* subtrees) {
  for (float f : h.bounds)
    if (!std::isfinite(f)) return "its box is not finite";
  if (h.used < 1 || h.used > h.nodes) return "it uses nodes it does not have";
  if (h.traversal > btQuantizedBvh::TRAVERSAL_RECURSIVE) return "it names no walk";
  auto span = [&](std::uint32_t i) -> std::int64_t {
    int v = nodes[i].m_escapeIndexOrTriangleIndex;
    return v >= 0 ? 1 : v == INT_MIN ? 0 : -std::int64_t(v);
  };
  for (std::uint32_t i = 0; i < h.used; ++i) {
    const btQuantizedBvhNode& n = nodes[i];
    if (n.isLeafNode()) {
      if (n.getPartId() != 0 || std::uint32_t(n.getTriangleIndex()) >= h.triangles) return "a leaf names no triangle";
      continue;
    }
    std::int64_t end = i + span(i);
    if (span(i) < 3 || end > h.used) return "a node skips outside the tree";
    std::int64_t right = i + 1 + span(i + 1);
    if (span(i + 1) < 1 || right >= end) return "a node's children lie outside it";
  }
  for (std::uint32_t s = 0; s < h.subtrees; ++s) {
    const btBvhSubtreeInfo& t = subtrees[s];
    if (t.m_rootNodeIndex < 0 || t.m_subtreeSize < 1 || std::int64_t(t.m_rootNodeIndex) + t.m_subtreeSize > h.used)
      return "a subtree lies outside the tree";
  }
  return {};
}

}  // namespace

MeshTreeCache::Triangles MeshTreeCache::BytesOf(const btStridingMeshInterface& m) {
  const unsigned char *v, *i;
  int vertexCount, vertexStride, indexStride, faceCount;
  PHY_ScalarType vertexType, indexType;
  m.getLockedReadOnlyVertexIndexBase(&v, vertexCount, vertexType, vertexStride, &i, indexStride, faceCount, indexType);
  m.unLockReadOnlyVertexBase(0);
  return {{reinterpret_cast<const char*>(v), size_t(vertexCount) * size_t(vertexStride)},
          {reinterpret_cast<const char*>(i), size_t(faceCount) * size_t(indexStride)},
          faceCount};
}

size_t MeshTreeCache::KeyOf(const Triangles& mesh) { return SumOf(mesh.vertices) * 31 + SumOf(mesh.indices); }

std::string MeshTreeCache::FileOf(const Triangles& mesh) {
  char name[40];
  std::snprintf(name, sizeof name, "%016llx.tree", static_cast<unsigned long long>(KeyOf(mesh)));
  return Paths::Join(Paths::Join(Paths::PersistentData(), "cache/meshes"), name);
}

std::unique_ptr<btOptimizedBvh> MeshTreeCache::Load(const Triangles& mesh) {
  std::string path = FileOf(mesh);
  if (!FileExists(path)) return nullptr;
  auto bytes = ReadFile(path);
  auto passOver = [&](const std::string& why) -> std::unique_ptr<btOptimizedBvh> {
    Log::Warning("Mesh tree " + path + " passed over (" + why + "): the tree is built again");
    return nullptr;
  };
  if (!bytes) return passOver("cannot be read");
  Header h;
  if (bytes->size() < sizeof h) return passOver("too short");
  std::memcpy(&h, bytes->data(), sizeof h);
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0) return passOver("not a mesh tree");
  // Another Bullet may build another tree; another mesh (the same name) is not this one's.
  if (h.bullet != BT_BULLET_VERSION) return nullptr;
  if (h.vertexBytes != mesh.vertices.size() || h.indexBytes != mesh.indices.size() ||
      h.triangles != std::uint32_t(mesh.triangles))
    return nullptr;
  std::string_view payload(bytes->data() + sizeof h, bytes->size() - sizeof h);
  std::uint64_t expected = std::uint64_t(h.vertexBytes) + h.indexBytes + std::uint64_t(h.nodes) * sizeof(btQuantizedBvhNode) +
                           std::uint64_t(h.subtrees) * sizeof(btBvhSubtreeInfo);
  if (payload.size() != expected) return passOver("its size does not match its contents");
  size_t at = size_t(h.vertexBytes) + h.indexBytes;
  if (SumOf(h, payload.substr(at)) != h.sum) return passOver("its sum does not match");
  if (payload.substr(0, h.vertexBytes) != mesh.vertices || payload.substr(h.vertexBytes, h.indexBytes) != mesh.indices)
    return nullptr;
  // The node arrays, copied out: the file's bytes have no alignment to speak of.
  std::vector<btQuantizedBvhNode> nodes(h.nodes);
  std::memcpy(nodes.data(), payload.data() + at, nodes.size() * sizeof(btQuantizedBvhNode));
  std::vector<btBvhSubtreeInfo> subtrees(h.subtrees);
  std::memcpy(subtrees.data(), payload.data() + at + nodes.size() * sizeof(btQuantizedBvhNode),
              subtrees.size() * sizeof(btBvhSubtreeInfo));
  if (std::string why = TreeProblem(h, nodes.data(), subtrees.data()); !why.empty()) return passOver(why);
  auto tree = std::make_unique<StoredTree>();
  tree->Fill(h, nodes.data(), subtrees.data());
  return tree;
}

void MeshTreeCache::Store(const Triangles& mesh, const btOptimizedBvh& tree) {
  const QuantizedNodeArray& nodes = tree.*StoredTree::kNodes;
  const BvhSubtreeInfoArray& subtrees = tree.*StoredTree::kSubtrees;
  if (!(tree.*StoredTree::kQuantized) || nodes.size() == 0) return;
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.bullet = BT_BULLET_VERSION;
  h.vertexBytes = std::uint32_t(mesh.vertices.size());
  h.indexBytes = std::uint32_t(mesh.indices.size());
  h.triangles = std::uint32_t(mesh.triangles);
  h.nodes = std::uint32_t(nodes.size());
  h.used = std::uint32_t(tree.*StoredTree::kUsed);
  h.subtrees = std::uint32_t(subtrees.size());
  h.traversal = std::uint32_t(tree.*StoredTree::kTraversal);
  for (int c = 0; c < 3; ++c)
    std::memcpy(&h.bounds[4 * c], static_cast<const btScalar*>(tree.*StoredTree::kCorners[c]), 4 * sizeof(float));
  std::string payload;
  payload.append(mesh.vertices).append(mesh.indices);
  payload.append(reinterpret_cast<const char*>(&nodes[0]), size_t(nodes.size()) * sizeof(btQuantizedBvhNode));
  if (subtrees.size())
    payload.append(reinterpret_cast<const char*>(&subtrees[0]), size_t(subtrees.size()) * sizeof(btBvhSubtreeInfo));
  h.sum = SumOf(h, std::string_view(payload).substr(mesh.vertices.size() + mesh.indices.size()));
  std::string file(reinterpret_cast<const char*>(&h), sizeof h);
  file += payload;
  WriteFileAtomic(FileOf(mesh), file, false);
}

}  // namespace eng
