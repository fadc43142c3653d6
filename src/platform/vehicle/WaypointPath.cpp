/*
 * Answers questions about a waypoint list from a cache of world positions. Readers go through
 * Refresh, which calls Recheck when the list's size or the watched version differs. Recheck reads
 * the changed waypoints again, raises the revision and drops the lengths, which LengthFrom
 * rebuilds when next asked.
 */
#include "platform/vehicle/WaypointPath.hpp"

#include <algorithm>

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

void WaypointPath::Recheck() const {
  // A new length blanks the entries, so each waypoint still present counts as moved below.
  if (cache_.size() != waypoints.size()) cache_.assign(waypoints.size(), Cached{});
  checkedAt_ = Transform::watchedVersion();
  bool moved = false;
  for (size_t i = 0; i < waypoints.size(); ++i) {
    Cached& c = cache_[i];
    Transform* t = waypoints[i].get();
    if (c.transform == t && t && c.version == t->version()) continue;
    // Watching ties this transform's later moves to the version Refresh compares.
    if (t) t->Watch();
    c = Cached{t, t ? t->version() : 0, t ? t->position() : Vec3{}};
    moved = true;
  }
  if (!moved) return;
  ++revision_;
  lengthFrom_.clear();
  lowestY_ = 1e30f;
  for (const Cached& c : cache_) lowestY_ = std::min(lowestY_, c.position.y);
}

float WaypointPath::LowestY() const {
  Refresh();
  return lowestY_;
}

unsigned WaypointPath::revision() const {
  Refresh();
  return revision_;
}

float WaypointPath::LengthFrom(int i) const {
  if (i < 0 || i >= count() - 1) return 0;
  Refresh();
  if (lengthFrom_.empty()) {
    lengthFrom_.assign(waypoints.size(), 0.0f);
    // Sums run backwards from the last waypoint, which stays 0: segments of 3 and 4 give 7, 4, 0.
    for (size_t k = waypoints.size() - 1; k-- > 0;)
      lengthFrom_[k] = lengthFrom_[k + 1] + Distance(cache_[k].position, cache_[k + 1].position);
  }
  return lengthFrom_[size_t(i)];
}

int WaypointPath::Nearest(Vec3 p) const {
  int best = 0;
  float bestD = 1e30f;
  for (int i = 0; i < count(); ++i) {
    // A removed waypoint reads as the origin and could wrongly win, so it is skipped.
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
