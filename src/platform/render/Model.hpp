#pragma once
// Draws a glTF model (`assets/models/`): when the object wakes, each node of the model becomes
// a child object of the same name and pose, its meshes drawn with the model's materials (base
// colour, smoothness from roughness, emission, blending). A model that cannot be read logs one
// line and the object draws nothing.
//
// `parts` hands single nodes (with their children) to other objects: a car template puts each
// wheel node under the wheel object its VehicleController turns and steers, at that object's
// origin. `paint` recolours the materials named "Paint", so one body model serves many cars.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/render/Material.hpp"

namespace eng {

struct ModelFile;
struct ModelMaterial;
struct ModelPrimitive;

// How the lit shader shows a model's material (the mesh carries its base colour).
Material ModelLook(const ModelMaterial& m);

struct ModelPart {
  std::string node;
  Ref<Transform> target;
  static void Reflect(RecordBuilder<ModelPart>& t) { t.field("node", &ModelPart::node).field("target", &ModelPart::target); }
};

class Model final : public Component {
 public:
  std::string model;  // a .glb or .gltf file under assets/
  std::vector<ModelPart> parts;
  Color paint{0, 0, 0, 0};  // alpha 0: the model's own colour
  bool castShadows = true;

  void Awake() override;
  // Shows or hides every mesh of the model (a taken pickup, a used pad).
  void SetVisible(bool visible);
  // Objects made from the model's nodes, in node order (empty when it could not be read).
  const std::vector<Ref<GameObject>>& nodes() const { return nodes_; }

 private:
  void Clear();
  void Build(const ModelFile& file);
  Material LookOf(const ModelFile& file, const ModelPrimitive& prim) const;
  Color PaintFactor(const ModelFile& file, const ModelPrimitive& prim) const;
  std::vector<Ref<GameObject>> nodes_;
};

// Marks the objects a Model made, so that a copied tree makes them anew instead of keeping
// copies of them without their meshes.
class ModelBuilt final : public Component {};

}  // namespace eng
