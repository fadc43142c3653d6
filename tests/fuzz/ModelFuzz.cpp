// A glTF model (binary or text) as the renderer reads it: refused with a reason, or a tree whose
// every index and triangle points inside it.
#include <string>
#include <string_view>

#include "fuzz/FuzzTarget.hpp"
#include "platform/geometry/ModelFile.hpp"

STUNTWAY_FUZZ_TARGET(Model) {
  std::string error;
  auto model = eng::ModelFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!model) {
    FUZZ_CHECK(!error.empty());
    return;
  }
  const int nodes = int(model->nodes.size());
  for (int root : model->roots) FUZZ_CHECK(root >= 0 && root < nodes);
  for (const eng::ModelNode& node : model->nodes) {
    for (int child : node.children) FUZZ_CHECK(child >= 0 && child < nodes);
    for (const eng::ModelPrimitive& p : node.primitives) {
      FUZZ_CHECK(p.mesh != nullptr);
      FUZZ_CHECK(p.material >= -1 && p.material < int(model->materials.size()));
      const eng::Mesh& m = *p.mesh;
      FUZZ_CHECK(m.indices.size() % 3 == 0);
      FUZZ_CHECK(m.normals.empty() || m.normals.size() == m.positions.size());
      FUZZ_CHECK(m.uvs.empty() || m.uvs.size() == m.positions.size());
      for (std::uint32_t i : m.indices) FUZZ_CHECK(i < m.positions.size());
    }
  }
  FUZZ_CHECK(model->triangles >= 0);
}
