#include "platform/vehicle/WaypointPath.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

void WaypointPath::Awake() {
  if (!waypoints.empty()) return;
  for (Transform* c : transform().children()) waypoints.emplace_back(c);
}

Transform* WaypointPath::Get(int i) const {
  if (i < 0 || i >= count()) return nullptr;
  return waypoints[size_t(i)].get();
}

Vec3 WaypointPath::Position(int i) const {
  Transform* t = Get(i);
  return t ? t->position() : Vec3{};
}

int WaypointPath::Next(int i) const {
  if (count() == 0) return 0;
  if (i + 1 < count()) return i + 1;
  return closed ? 0 : count() - 1;
}

int WaypointPath::Previous(int i) const {
  if (count() == 0) return 0;
  if (i > 0) return i - 1;
  return closed ? count() - 1 : 0;
}

int WaypointPath::Nearest(Vec3 p) const {
  int best = 0;
  float bestD = 1e30f;
  for (int i = 0; i < count(); ++i) {
    if (!Get(i)) continue;
    float d = (Position(i) - p).SqrLength();
    if (d < bestD) {
      bestD = d;
      best = i;
    }
  }
  return best;
}

WaypointPath* WaypointPath::FindInScene() {
  for (Component* c : Engine::Get().AllComponents())
    if (auto* p = dynamic_cast<WaypointPath*>(c); p && p->isActiveAndEnabled()) return p;
  return nullptr;
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(WaypointPath) {
  t.field("waypoints", &WaypointPath::waypoints);
  t.field("closed", &WaypointPath::closed);
}
