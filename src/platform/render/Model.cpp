/*
 * Builds a tree of game objects from a model file when the component wakes. Awake first clears
 * what an earlier build left, then Build creates one object per node, gives it meshes and
 * materials, and moves named parts under their targets. ModelBuilt marks each created object so
 * that Clear can recognise it in a copied tree. nodes_ keeps the objects by file index, which lets
 * Clear and SetVisible reach parts that now hang elsewhere.
 */
#include "platform/render/Model.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/geometry/ModelFile.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace eng {

// Unlit wins over blend when a material has both.
Material ModelLook(const ModelMaterial& m) {
  Material out;
  out.kind = m.unlit ? MaterialKind::Unlit : m.blend ? MaterialKind::Transparent : MaterialKind::Lit;
  // The lit shader has one highlight: smooth surfaces and metals get a sharp, strong one.
  out.smoothness = std::clamp((1 - m.roughness) * (0.7f + 0.3f * m.metallic), 0.0f, 1.0f);
  out.emission = m.emissive;
  return out;
}

void Model::Clear() {
  for (Ref<GameObject>& g : nodes_)
    if (GameObject* o = g.get()) Engine::Get().Destroy(o);
  nodes_.clear();
  // Copies of an earlier build (this tree was copied from a built one).
  std::vector<Transform*> holders{&transform()};
  for (const ModelPart& p : parts)
    if (Transform* t = p.target.get()) holders.push_back(t);
  // Part targets are searched as well because Build moves nodes under them. Only marked children
  // are destroyed, and the child list is copied so that removals cannot disturb the loop.
  for (Transform* h : holders)
    for (Transform* c : std::vector<Transform*>(h->children()))
      if (c->gameObject().GetComponent<ModelBuilt>()) Engine::Get().Destroy(&c->gameObject());
}

// A negative index means the primitive names no material and gets the default lit one.
Material Model::LookOf(const ModelFile& file, const ModelPrimitive& prim) const {
  return prim.material >= 0 ? ModelLook(file.materials[size_t(prim.material)]) : Material();
}

// The mesh carries the base colour; the material's colour multiplies it, and repaints "Paint".
Color Model::PaintFactor(const ModelFile& file, const ModelPrimitive& prim) const {
  // A paint alpha of 0 or less turns repainting off.
  if (prim.material < 0 || paint.a <= 0) return {1, 1, 1, 1};
  const ModelMaterial& m = file.materials[size_t(prim.material)];
  if (m.name != "Paint") return {1, 1, 1, 1};
  // Dividing by the base colour cancels it: base 0.5 and paint 0.25 give 0.5, and 0.5 * 0.5 is
  // 0.25 again. The floor of 0.01 avoids dividing by zero, and alpha 1 keeps the mesh's own alpha.
  return {paint.r / std::max(m.baseColor.r, 0.01f), paint.g / std::max(m.baseColor.g, 0.01f),
          paint.b / std::max(m.baseColor.b, 0.01f), 1};
}

void Model::Build(const ModelFile& file) {
  // Sized before any node is made, since make stores by file index; nodes that no root reaches
  // stay null.
  nodes_.assign(file.nodes.size(), nullptr);
  std::function<void(int, Transform*)> make = [&](int index, Transform* parent) {
    const ModelNode& n = file.nodes[size_t(index)];
    GameObject* g = GameObject::Create(n.name.empty() ? "Node" + std::to_string(index) : n.name, parent);
    g->layer = gameObject().layer;
    g->AddComponent<ModelBuilt>();
    g->transform().SetLocalPosition(n.position);
    g->transform().SetLocalRotation(n.rotation);
    g->transform().SetLocalScale(n.scale);
    nodes_[size_t(index)] = g;
    // The node's meshes of one kind (lit, unlit, see-through) are merged into one, each part
    // keeping its look in its vertices, so that a car body is one draw instead of six. An
    // object draws one mesh: a second kind goes on a child object.
    std::map<MaterialKind, std::vector<const ModelPrimitive*>> kinds;
    for (const ModelPrimitive& prim : n.primitives) kinds[LookOf(file, prim).kind].push_back(&prim);
    size_t drawn = 0;
    for (auto& [kind, prims] : kinds) {
      GameObject* holder = g;
      // The map is ordered by kind, so lit meshes, if there are any, stay on the node itself and
      // the next kind goes to a child named like "Body.1".
      if (drawn++ > 0) {
        holder = GameObject::Create(g->name + "." + std::to_string(drawn - 1), &g->transform());
        holder->layer = g->layer;
        holder->AddComponent<ModelBuilt>();
      }
      auto* filter = holder->AddComponent<MeshFilter>();
      auto* r = holder->AddComponent<MeshRenderer>();
      r->castShadows = castShadows;
      if (prims.size() == 1) {
        filter->mesh = prims[0]->mesh;
        r->material = LookOf(file, *prims[0]);
        r->material.color = PaintFactor(file, *prims[0]);
        continue;
      }
      // The colour stays white here because the paint factor is multiplied into the vertex colours
      // below.
      r->material.kind = kind;
      r->material.smoothness = 0;  // the vertices carry it
      // Without draw data the objects and components still exist, but the merged mesh stays unset.
      if (!Application::buildsDrawData()) continue;
      auto merged = std::make_shared<Mesh>();
      for (const ModelPrimitive* prim : prims) {
        Material look = LookOf(file, *prim);
        Color f = PaintFactor(file, *prim), c = prim->mesh->color;
        // The second colour packs emission into r, g, b and smoothness into a, the per-vertex
        // surface.
        merged->AppendPart(*prim->mesh, {}, Quat::Identity(), 1, {c.r * f.r, c.g * f.g, c.b * f.b, c.a * f.a},
                           {look.emission.r, look.emission.g, look.emission.b, look.smoothness});
      }
      filter->mesh = std::move(merged);
    }
    for (int c : n.children) make(c, &g->transform());
  };
  for (int root : file.roots) make(root, &transform());
  // Runs after the whole tree exists, so a part can be any node and brings its children along.
  for (const ModelPart& p : parts) {
    int index = file.FindNode(p.node);
    GameObject* part = index >= 0 ? nodes_[size_t(index)].get() : nullptr;
    if (!part) {
      Log::Error("Model '" + model + "' on '" + gameObject().name + "' has no node '" + p.node + "'");
      continue;
    }
    if (!p.target) continue;
    part->transform().SetParent(p.target.get(), false);
    // Puts the node's origin on its target in place of the position from the file.
    part->transform().SetLocalPosition({});
  }
}

void Model::SetVisible(bool visible) {
  for (Ref<GameObject>& g : nodes_)
    if (GameObject* o = g.get())
      for (MeshRenderer* r : o->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(visible);
}

// A file that fails to load leaves the object without nodes, as Clear has already run.
void Model::Awake() {
  Clear();
  if (auto file = ModelFile::Load(model)) Build(*file);
}

}  // namespace eng

using eng::Model;
using eng::ModelBuilt;
ENG_COMPONENT(Model) {
  t.field("model", &Model::model);
  t.field("parts", &Model::parts);
  t.field("paint", &Model::paint);
  t.field("castShadows", &Model::castShadows);
}
// Has no fields, as its presence alone is the mark.
ENG_COMPONENT(ModelBuilt) {}
