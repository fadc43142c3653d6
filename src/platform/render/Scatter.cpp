#include "platform/render/Scatter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/geometry/Terrain.hpp"
#include "platform/render/Model.hpp"

namespace eng {
namespace {

// A small fixed sequence in [0, 1).
struct Sequence {
  std::uint32_t state;
  float Next() {
    state = state * 1664525u + 1013904223u;
    return float(state >> 8) / float(1u << 24);
  }
};

}  // namespace

void Scatter::Start() { Place(); }

void Scatter::Update() {
  checkTimer_ += Time::unscaledDeltaTime();
  if (checkTimer_ < 0.5f) return;
  checkTimer_ = 0;
  if (ActiveTrackPieces() != pieces_) Place();
}

void Scatter::Place() {
  pieces_ = ActiveTrackPieces();
  // Props placed before (or copied with this object) are placed anew.
  for (Transform* c : std::vector<Transform*>(transform().children()))
    if (c->gameObject().GetComponent<ModelBuilt>()) Engine::Get().Destroy(&c->gameObject());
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
      float angle = rng.Next() * 2 * kPi, reach = clearance + rng.Next() * spread;
      float cx = (b.x0 + b.x1) * 0.5f, cz = (b.z0 + b.z1) * 0.5f;
      float hx = (b.x1 - b.x0) * 0.5f, hz = (b.z1 - b.z0) * 0.5f;
      x = cx + std::cos(angle) * (hx + reach);
      z = cz + std::sin(angle) * (hz + reach);
      if (std::fabs(x - centre.x) > area * 0.5f || std::fabs(z - centre.z) > area * 0.5f) continue;
    } else {
      x = centre.x + (rng.Next() - 0.5f) * area;
      z = centre.z + (rng.Next() - 0.5f) * area;
    }
    float yaw = rng.Next() * 360, scale = minScale + (maxScale - minScale) * rng.Next();
    const std::string& file = models[size_t(rng.Next() * float(models.size())) % models.size()];
    bool clear = std::all_of(track.begin(), track.end(), [&](const TrackArea& b) { return b.Distance(x, z) >= clearance; });
    if (!clear) continue;
    float y = ground ? ground->transform().position().y + ground->HeightAt(x, z) : centre.y;
    std::string name = file.substr(file.find_last_of('/') + 1);
    GameObject* g = GameObject::Create(name.substr(0, name.find('.')), &transform());
    g->AddComponent<ModelBuilt>();
    g->transform().SetPositionAndRotation({x, y, z}, Quat::Euler(0, yaw, 0));
    g->transform().SetLocalScale({scale, scale, scale});
    g->SetActive(false);
    g->AddComponent<Model>()->model = file;
    g->SetActive(true);
    ++placed;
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
}
