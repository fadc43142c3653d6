/*
 * Places props around the track pieces, or over a square around this object when there are none,
 * and merges their meshes into a few batches per ground cell. Place does the whole job: it removes
 * the children marked ModelBuilt, draws positions from a seeded sequence, then creates solids and
 * batch objects as new marked children. Start runs it once, and Update runs it again when the
 * active track pieces change. Positions and solids are in world space, while batch vertices are
 * local to this object.
 */
#include "platform/render/Scatter.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "platform/engine/Application.hpp"
#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/geometry/Mesh.hpp"
#include "platform/geometry/ModelFile.hpp"
#include "platform/geometry/Terrain.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Model.hpp"

namespace eng {
namespace {

// A small fixed sequence in [0, 1).
struct Sequence {
  std::uint32_t state;
  float Next() {
    // Unsigned arithmetic wraps at 32 bits, so the same seed gives the same props on every
    // platform.
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly, so the largest result is 16777215/16777216, still
    // below 1.
    return float(state >> 8) / float(1u << 24);
  }
};

}  // namespace

void Scatter::Start() { Place(); }

void Scatter::Update() {
  // Unscaled time keeps the check running while the game's time is slowed or stopped. Pieces are
  // compared twice a second at most, not every frame.
  checkTimer_ += Time::unscaledDeltaTime();
  if (checkTimer_ < 0.5f) return;
  checkTimer_ = 0;
  if (ActiveTrackPieces() != pieces_) Place();
}

void Scatter::AddSolid(const ScatterSolid& solid, Vec3 at, float yaw, float scale) {
  GameObject* g = GameObject::Create("Solid", &transform());
  g->SetActive(false);  // the shape is made when it wakes, from the fields set here
  g->layer = gameObject().layer;
  // The mark lets the next Place find and remove this solid.
  g->AddComponent<ModelBuilt>();
  g->transform().SetPosition(at);
  g->transform().SetRotation(Quat::Euler(0, yaw, 0));
  g->transform().SetLocalScale({scale, scale, scale});
  // A positive radius chooses an upright capsule, otherwise a box. Both are raised by half their
  // height so they stand on the prop's origin. A capsule cannot be shorter than its two caps:
  // radius 0.4 with size.y 0.5 gives height 0.8 and centre 0.4.
  if (solid.radius > 0) {
    auto* c = g->AddComponent<CapsuleCollider>();
    c->radius = solid.radius;
    c->height = std::max(solid.size.y, 2 * solid.radius);
    c->center = {0, c->height * 0.5f, 0};
  } else {
    auto* c = g->AddComponent<BoxCollider>();
    c->size = solid.size;
    c->center = {0, solid.size.y * 0.5f, 0};
  }
  g->SetActive(true);
}

void Scatter::Place() {
  // Recorded before the early return below, so Update does not ask for the same placing again.
  pieces_ = ActiveTrackPieces();
  placements_.clear();
  // By cell, then kind of material (lit, unlit, see-through): every prop of a cell is one draw
  // of each kind, its parts keeping their looks in the vertices.
  std::map<std::pair<long, MaterialKind>, std::shared_ptr<Mesh>> batches;
  // Props placed before (or copied with this object) are placed anew.
  for (Transform* c : std::vector<Transform*>(transform().children()))
    if (c->gameObject().GetComponent<ModelBuilt>()) Engine::Get().Destroy(&c->gameObject());
  // Comes after the old props are removed, so setting `count` to 0 and placing again clears them.
  if (models.empty() || count <= 0) return;
  std::vector<TrackArea> track = TrackFootprint();
  Sequence rng{std::uint32_t(seed) * 2654435761u + 1};
  Vec3 centre = transform().position();
  int placed = 0;
  // A bounded number of tries: a crowded or tiny area places fewer props, never hangs.
  for (int attempt = 0; attempt < count * 20 && placed < count; ++attempt) {
    float x, z;
    if (!track.empty()) {
      const TrackArea& b = track[size_t(rng.Next() * float(track.size())) % track.size()];
      // Points lie on an oval around the piece. With half width 10, clearance 2 and spread 8,
      // angle 0 lands 12 to 20 from its centre. Diagonal points can still fall inside the box, so
      // the clearance test below is needed for this piece as well as its neighbours.
      float angle = rng.Next() * 2 * kPi, reach = clearance + rng.Next() * spread;
      float cx = (b.x0 + b.x1) * 0.5f, cz = (b.z0 + b.z1) * 0.5f;
      float hx = (b.x1 - b.x0) * 0.5f, hz = (b.z1 - b.z0) * 0.5f;
      x = cx + std::cos(angle) * (hx + reach);
      z = cz + std::sin(angle) * (hz + reach);
      // `area` is a full side length: 100 allows 50 to each side of this object. A rejected point
      // uses up a try.
      if (std::fabs(x - centre.x) > area * 0.5f || std::fabs(z - centre.z) > area * 0.5f) continue;
    } else {
      x = centre.x + (rng.Next() - 0.5f) * area;
      z = centre.z + (rng.Next() - 0.5f) * area;
    }
    // The number and order of draws are part of the layout: an added or moved Next() changes the
    // props that follow for an existing seed.
    float yaw = rng.Next() * 360, scale = minScale + (maxScale - minScale) * rng.Next();
    size_t which = size_t(rng.Next() * float(models.size())) % models.size();
    bool clear = std::all_of(track.begin(), track.end(), [&](const TrackArea& b) { return b.Distance(x, z) >= clearance; });
    if (!clear) continue;
    float y = ground ? ground->transform().position().y + ground->HeightAt(x, z) : centre.y;
    auto model = ModelFile::Load(models[which]);
    if (!model) continue;
    placements_.push_back({x, y, z});
    // The prop's nodes, posed, into the batch of their cell and material (local to this object).
    Vec3 local = transform().InverseTransformPoint({x, y, z});
    // The batch hangs under this object, so its rotation is taken out here and comes back through
    // the transform.
    Quat turn = transform().rotation().Inverse() * Quat::Euler(0, yaw, 0);
    // Folds the two cell indexes into one number. With cells of 20, local x 45 and z -5 give 2 and
    // -1, so the key is 200005. Floor, unlike a plain cast, keeps cells on both sides of zero
    // apart. The lower limit of 1 avoids dividing by zero.
    long key = long(std::floor(local.x / std::max(cell, 1.0f))) * 100003 + long(std::floor(local.z / std::max(cell, 1.0f)));
    std::function<void(int, Vec3, Quat, float)> add = [&](int index, Vec3 at, Quat rot, float size) {
      const ModelNode& n = model->nodes[size_t(index)];
      // Props are scaled evenly; a node's own scale is taken as its largest.
      float s = size * std::max({std::fabs(n.scale.x), std::fabs(n.scale.y), std::fabs(n.scale.z)});
      // A node's offset is scaled by its parent's size, not its own; its own scale `s` applies to
      // its mesh and is handed on to its children.
      Vec3 p = at + rot * (n.position * size);
      Quat r = rot * n.rotation;
      for (const ModelPrimitive& prim : n.primitives) {
        Material look = prim.material >= 0 ? ModelLook(model->materials[size_t(prim.material)]) : Material();
        std::shared_ptr<Mesh>& batch = batches[{key, look.kind}];
        if (!batch) batch = std::make_shared<Mesh>();
        batch->AppendPart(*prim.mesh, p, r, s, prim.mesh->color,
                          {look.emission.r, look.emission.g, look.emission.b, look.smoothness});
      }
      for (int c : n.children) add(c, p, r, s);
    };
    // Without draw data the batches stay empty, but placements and solids are still made, so
    // collisions do not depend on drawing.
    if (Application::buildsDrawData())
      for (int root : model->roots) add(root, local, turn, scale);
    for (const ScatterSolid& solid : solids)
      if (solid.model == models[which]) AddSolid(solid, {x, y, z}, yaw, scale);
    ++placed;
  }
  for (auto& [key, mesh] : batches) {
    GameObject* g = GameObject::Create("Batch", &transform());
    g->layer = gameObject().layer;
    g->AddComponent<ModelBuilt>();
    g->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    auto* r = g->AddComponent<MeshRenderer>();
    // One material serves the whole batch, so only the kind is set; colour, emission and
    // smoothness went into the vertices through AppendPart.
    r->material.kind = key.second;
    r->material.smoothness = 0;  // the vertices carry it
  }
}

}  // namespace eng

using eng::Scatter;
ENG_COMPONENT(Scatter) {
  t.field("models", &Scatter::models);
  t.field("count", &Scatter::count);
  t.field("area", &Scatter::area);
  t.field("clearance", &Scatter::clearance);
  t.field("spread", &Scatter::spread);
  t.field("minScale", &Scatter::minScale);
  t.field("maxScale", &Scatter::maxScale);
  t.field("seed", &Scatter::seed);
  t.field("ground", &Scatter::ground);
  t.field("solids", &Scatter::solids);
}
