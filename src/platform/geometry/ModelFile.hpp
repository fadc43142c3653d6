#pragma once
// A glTF 2.0 model (binary .glb or text .gltf with embedded buffers) read into the engine's own
// terms: a tree of named nodes, each with a pose and a list of meshes, one per material.
//
// glTF is right-handed with +x to the model's left; the engine is left-handed with +x to the
// right. Reading mirrors x and reverses each triangle, so that glTF's counter-clockwise front
// faces stay in front as the engine's clockwise ones. Pictures, skins, animations and morph targets are not read; external
// files are refused, so a model is always one self-contained file.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/geometry/Mesh.hpp"

namespace eng {

struct ModelMaterial {
  std::string name;
  Color baseColor{1, 1, 1, 1};
  float metallic = 1, roughness = 1;
  Color emissive{0, 0, 0, 1};
  bool blend = false;  // alpha mode BLEND
  bool unlit = false;  // KHR_materials_unlit
};

struct ModelPrimitive {
  std::shared_ptr<const Mesh> mesh;  // its colour is the material's base colour
  int material = -1;                 // index into materials, -1 for the default
};

struct ModelNode {
  std::string name;
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
  std::vector<ModelPrimitive> primitives;
  std::vector<int> children;
};

struct ModelFile {
  std::vector<ModelNode> nodes;
  std::vector<int> roots;  // the default scene's nodes
  std::vector<ModelMaterial> materials;
  long triangles = 0;

  // Reads a model from its bytes. Null with `error` saying why when the bytes are not a valid,
  // self-contained glTF 2.0 model this reader can draw.
  static std::shared_ptr<const ModelFile> Parse(std::string_view bytes, std::string& error);
  // The file under assets/, read once and kept; null (logged once) when it cannot be read.
  static std::shared_ptr<const ModelFile> Load(const std::string& assetPath);
  int FindNode(const std::string& name) const;
};

}  // namespace eng
