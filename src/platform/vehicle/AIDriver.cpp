#include "platform/vehicle/AIDriver.hpp"

#include <cmath>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"
#include "platform/vehicle/WaypointPath.hpp"

namespace eng {

bool AIDriver::botRequested = false;
int AIDriver::botsAttached = 0;
std::function<bool()> AIDriver::playerReset;

namespace {
constexpr float kLoadG = 6;  // g the suspension is asked to carry in a vertical bend
// A car that has not got this far from where it was for this long, while it may drive, is
// stuck even if it moves: rocking against a wall or a kerb, bouncing off it again and again.
constexpr float kStallRadius = 10;
constexpr float kStallSeconds = 8;
constexpr float kEndSeconds = 5;  // at the end of the path, still free to drive
}

void AIDriver::FindPath() {
  if (!path) path = WaypointPath::FindInScene();
}

void AIDriver::Start() {
  transform().root().gameObject().tag = carTag;
  FindPath();
  if (!path || path->count() == 0) {
    Log::Warning("AI driver of '" + gameObject().name + "' has no waypoint path to follow");
    return;
  }
  if (currentWaypoint < 0 || currentWaypoint >= path->count()) currentWaypoint = WaypointAhead();
}

int AIDriver::WaypointAhead() const {
  Vec3 p = transform().position();
  int i = path->Nearest(p);
  if (Dot(path->Position(i) - p, transform().forward()) < 0) i = path->Next(i);
  return i;
}

void AIDriver::OnEnable() { stuckTimer_ = flipTimer_ = offPathTimer_ = stallTimer_ = endTimer_ = 0; }

void AIDriver::OnDisable() {
  // The car keeps the last input it was given: leave it coasting to a stop, not at full throttle.
  if (auto* car = GetComponent<VehicleController>()) car->input = DriverInput{0, 0, 0, 1, false};
}

void AIDriver::Restart() {
  SetEnabled(true);
  stuckTimer_ = flipTimer_ = offPathTimer_ = stallTimer_ = endTimer_ = 0;
  if (auto* car = GetComponent<VehicleController>()) car->canControl = true;
}

void AIDriver::Respawn() {
  FindPath();
  if (!path || path->count() == 0) return;
  if (carTag == "Player" && playerReset && playerReset()) {
    currentWaypoint = WaypointAhead();
  } else {
    int i = std::clamp(currentWaypoint, 0, path->count() - 1);
    // A waypoint on the ceiling of a loop is no place to stop: go back to one on firm ground.
    for (int n = 0; n < path->count() && path->Get(i) && path->Get(i)->up().y < 0.9f; ++n) i = path->Previous(i);
    Transform* w = path->Get(i);
    if (!w) return;
    transform().SetPositionAndRotation(w->position() + w->up() * respawnHeight, w->rotation());
    if (auto* rb = GetComponent<Rigidbody>()) {
      rb->SetAngularVelocity({});
      rb->SetVelocity({});
    }
    currentWaypoint = i;
  }
  stuckTimer_ = flipTimer_ = offPathTimer_ = stallTimer_ = endTimer_ = 0;
  ++respawnCount;
  Log::Info("AI driver of '" + gameObject().name + "' back on the path at waypoint " + std::to_string(currentWaypoint));
}

void AIDriver::CarPlaced() {
  FindPath();
  if (path && path->count() > 0) currentWaypoint = WaypointAhead();
  stuckTimer_ = flipTimer_ = offPathTimer_ = stallTimer_ = endTimer_ = 0;
}

void AIDriver::Advance(Vec3 pos) {
  for (int n = 0; n < path->count(); ++n) {
    int cur = currentWaypoint;
    Vec3 wp = path->Position(cur);
    int prev = path->Previous(cur);
    Vec3 along = prev == cur ? path->Position(path->Next(cur)) - wp : wp - path->Position(prev);
    bool passed = Distance(pos, wp) < waypointRadius || Dot(pos - wp, along.Normalized()) > 0;
    if (!passed || path->Next(cur) == cur) return;
    currentWaypoint = path->Next(cur);
  }
}

Vec3 AIDriver::PointAhead(Vec3 pos, float d) const {
  Vec3 from = pos;
  int i = currentWaypoint;
  for (int n = 0; n <= path->count(); ++n) {
    Vec3 to = path->Position(i);
    float len = Distance(from, to);
    if (d <= len && len > 1e-4f) return Lerp(from, to, d / len);
    d -= len;
    int next = path->Next(i);
    if (next == i) return to;
    from = to;
    i = next;
  }
  return from;
}

void AIDriver::MeasureBends(const CarHandling& h) const {
  BendsKey key{path.get(), path->revision(), path->closed, h.grip, cornerGrip};
  if (bends_.size() == size_t(path->count()) && key == bendsKey_) return;
  bendsKey_ = key;
  bends_.assign(size_t(path->count()), Bend{});
  for (int i = 0; i < path->count(); ++i) {
    int prev = path->Previous(i), next = path->Next(i);
    Bend& bend = bends_[size_t(i)];
    Vec3 a = path->Position(i) - path->Position(prev);
    Vec3 b = path->Position(next) - path->Position(i);
    bend.length = b.Length();
    if (prev == i || next == i) continue;
    Transform* w = path->Get(i);
    Vec3 up = w ? w->up() : Vec3::Up();
    Vec3 pa = (a - up * Dot(a, up)).Normalized(), pb = (b - up * Dot(b, up)).Normalized();
    float half = 0.5f * (a.Length() + b.Length());
    float turn = std::acos(Clamp(Dot(pa, pb), -1, 1));
    bend.turns = turn > 0.02f;
    if (bend.turns) bend.corner = std::sqrt(cornerGrip * h.grip * 9.81f * half / turn);
    // Bends over the top or through a dip load the springs: keep that within kLoadG.
    Vec3 side = w ? w->right() : Vec3::Right();
    Vec3 va = (a - side * Dot(a, side)).Normalized(), vb = (b - side * Dot(b, side)).Normalized();
    float pitch = std::acos(Clamp(Dot(va, vb), -1, 1));
    bend.pitches = pitch > 0.02f;
    if (bend.pitches) bend.crest = std::sqrt(kLoadG * 9.81f * half / pitch);
    // Where the road itself turns up or down sharply between two waypoints (a loop's first
    // metres), the corner between the lines joining them halves the turn and spreads it over
    // both: the waypoints' own headings give the true bend from this waypoint on.
    if (Transform* wn = path->Get(next); w && wn) {
      Vec3 fa = w->forward(), fb = wn->forward();
      fa = fa - side * Dot(fa, side);
      fb = fb - side * Dot(fb, side);  // short when the road turns hard sideways: no reading then
      float bent = fb.Length() > 0.5f ? std::acos(Clamp(Dot(fa.Normalized(), fb.Normalized()), -1, 1)) : 0;
      if (bent > 0.02f) {
        float crest = std::sqrt(kLoadG * 9.81f * bend.length / bent);
        bend.crest = bend.pitches ? std::min(bend.crest, crest) : crest;
        bend.pitches = true;
      }
    }
  }
}

float AIDriver::SafeSpeed(VehicleController& car, Vec3 pos) const {
  const CarHandling& h = car.handling;
  MeasureBends(h);
  float top = (maxSpeed > 0 ? std::min(maxSpeed, h.topSpeed) : h.topSpeed) / 3.6f;
  float decel = 0.7f * h.brakeForce / h.mass;
  float safe = top;
  // From the waypoint just passed (the car is in its bend already) to those ahead.
  float travelled = 0;
  int i = path->Previous(currentWaypoint);
  for (int n = 0; n < path->count() && travelled < 120; ++n) {
    int prev = path->Previous(i), next = path->Next(i);
    if (next == i) {  // the end of an open path: come to a stop there
      safe = std::min(safe, std::sqrt(2 * decel * travelled));
      break;
    }
    if (prev == i) {  // the start of an open path has no bend
      travelled = Distance(pos, path->Position(next));
      i = next;
      continue;
    }
    const Bend& bend = bends_[size_t(i)];
    if (bend.turns) safe = std::min(safe, std::sqrt(bend.corner * bend.corner + 2 * decel * travelled));
    if (bend.pitches) safe = std::min(safe, std::sqrt(bend.crest * bend.crest + 2 * decel * travelled));
    travelled += i == path->Previous(currentWaypoint) ? Distance(pos, path->Position(next)) : bend.length;
    i = next;
  }
  return safe;
}

DriverInput AIDriver::Drive(VehicleController& car) {
  DriverInput in;
  FindPath();
  if (!path || path->count() < 2) {
    in.handbrake = 1;
    return in;
  }
  if (currentWaypoint < 0 || currentWaypoint >= path->count()) currentWaypoint = path->Nearest(car.transform().position());
  const float dt = Time::fixedDeltaTime;
  const Transform& t = car.transform();
  Vec3 pos = t.position();
  Advance(pos);
  float forward = car.ForwardSpeed();
  int last = path->count() - 1;
  if (!path->closed && currentWaypoint == last) {
    Vec3 end = path->Position(last);
    if (Distance(pos, end) < waypointRadius || Dot(pos - end, end - path->Position(last - 1)) > 0) {
      // The player's car still under control here has missed the finish (a crash threw it past
      // the gate): it goes back through the game's reset and drives through again.
      endTimer_ = car.canControl ? endTimer_ + dt : 0;
      if (carTag == "Player" && playerReset && endTimer_ > kEndSeconds) {
        Respawn();
        return DriverInput{};
      }
      in.brake = forward > 1 ? 1.0f : 0.0f;  // at the end of the path: stop and stay
      in.handbrake = 1;
      return in;
    }
  }
  // Steer at a point ahead on the path; where the path bends up or down (a loop, a kicker) the
  // point comes nearer, so that it stays in front of the car rather than above it.
  Vec3 local;
  for (float d = lookAhead + std::max(forward, 0.0f) * 0.25f;; d *= 0.6f) {
    local = t.InverseTransformPoint(PointAhead(pos, d));
    if (std::fabs(local.y) < 0.4f * local.Length() || d < 3) break;
  }
  float angle = std::atan2(local.x, local.z) * kRad2Deg;
  const CarHandling& h = car.handling;
  float limit = LerpF(h.maxSteerAngle, h.highSpeedSteerAngle, Clamp01(std::fabs(forward) / (h.topSpeed / 3.6f)));
  in.steer = Clamp(angle / std::max(limit, 1.0f), -1, 1);
  float wanted = SafeSpeed(car, pos);
  if (forward < wanted - 0.3f) in.throttle = Clamp01((wanted - forward) * 0.5f + 0.4f);
  else if (forward > wanted + 1 && forward > 1) in.brake = Clamp01((forward - wanted) * 0.5f);

  // Stuck against something, upside down, fallen far below the path or driving on the ground
  // beside it: start again.
  // A car held at the start (the countdown) is not stuck.
  stuckTimer_ = (car.canControl && in.throttle > 0 && car.speed < 2) ? stuckTimer_ + dt : 0;
  if (!car.canControl || stallTimer_ == 0 || Distance(pos, stallFrom_) > kStallRadius) {
    stallFrom_ = pos;
    stallTimer_ = dt;
  } else {
    stallTimer_ += dt;
  }
  flipTimer_ = (t.up().y < 0.3f && car.speed < 10 && car.groundedWheels < 4) ? flipTimer_ + dt : 0;
  // Off the path: no segment of it within offPathDistance. The one the car is on is tried first.
  bool offPath = true;
  for (int n = 0, start = path->Previous(currentWaypoint); n < path->count() && offPath; ++n) {
    int i = (start + n) % path->count();
    Vec3 a = path->Position(i), b = path->Position(path->Next(i));
    Vec3 ab = b - a;
    float u = ab.SqrLength() > 1e-6f ? Clamp01(Dot(pos - a, ab) / ab.SqrLength()) : 0;
    offPath = !(Distance(pos, a + ab * u) <= offPathDistance);
  }
  offPathTimer_ = offPath ? offPathTimer_ + dt : 0;
  if (stuckTimer_ > stuckSeconds || stallTimer_ > kStallSeconds || flipTimer_ > 2 || offPathTimer_ > 2 ||
      pos.y < path->LowestY() - 25) {
    Respawn();
    return DriverInput{};
  }
  return in;
}

AIDriver* AIDriver::AttachBot() {
  for (GameObject* g : GameObject::FindGameObjectsWithTag("Player")) {
    auto* car = g->GetComponent<VehicleController>();
    if (!car) continue;
    auto* ai = g->GetComponent<AIDriver>();
    if (!ai) ai = g->AddComponent<AIDriver>();
    ai->carTag = "Player";
    ai->SetEnabled(true);
    ++botsAttached;
    Log::Info("Bot driving '" + g->name + "'");
    return ai;
  }
  Log::Error("Bot: no car tagged Player in the scene");
  return nullptr;
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(AIDriver) {
  t.field("path", &AIDriver::path);
  t.field("currentWaypoint", &AIDriver::currentWaypoint);
  t.field("carTag", &AIDriver::carTag);
  t.field("maxSpeed", &AIDriver::maxSpeed);
  t.field("lookAhead", &AIDriver::lookAhead);
  t.field("waypointRadius", &AIDriver::waypointRadius);
  t.field("cornerGrip", &AIDriver::cornerGrip);
  t.field("stuckSeconds", &AIDriver::stuckSeconds);
  t.field("respawnHeight", &AIDriver::respawnHeight);
  t.field("offPathDistance", &AIDriver::offPathDistance);
  t.op("Restart", &AIDriver::Restart);
  t.op("Respawn", &AIDriver::Respawn);
}
