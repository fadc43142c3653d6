#include "platform/vehicle/VehicleController.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/AIDriver.hpp"
#include "platform/vehicle/VehicleSceneManager.hpp"

namespace eng {
namespace {

constexpr float kKmh = 3.6f;
constexpr float kRayLift = 0.5f;  // rays start this far above the top of the spring travel

std::map<int, VehicleController::CollisionListener>& Listeners() {
  static std::map<int, VehicleController::CollisionListener> l;
  return l;
}

}  // namespace

int VehicleController::AddPlayerCollisionListener(CollisionListener listener) {
  static int next = 1;
  Listeners()[next] = std::move(listener);
  return next++;
}

void VehicleController::RemovePlayerCollisionListener(int id) { Listeners().erase(id); }

void VehicleController::StartEngine() { engineRunning = true; }
void VehicleController::KillEngine() { engineRunning = false; }

bool VehicleController::IsPlayer() const {
  VehicleSceneManager* m = VehicleSceneManager::Instance();
  return m && m->activePlayerVehicle.get() == this;
}

float VehicleController::ForwardSpeed() const { return rb_ ? Dot(rb_->velocity(), transform().forward()) : 0.0f; }

void VehicleController::Awake() {
  rb_ = GetComponent<Rigidbody>();
  if (!rb_) {
    rb_ = gameObject().AddComponent<Rigidbody>();
    rb_->centerOfMass = {0, -0.1f, 0};
    rb_->angularDrag = 0.5f;
  }
  rb_->mass = handling.mass;
  if (runEngineAtAwake) engineRunning = true;
  Ref<Transform>* refs[4] = {&frontLeftWheel, &frontRightWheel, &rearLeftWheel, &rearRightWheel};
  // Without wheel objects the wheels sit at the corners of a typical car.
  const Vec3 corners[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
  for (int i = 0; i < 4; ++i) {
    Wheel& w = wheels_[size_t(i)];
    w.visual = refs[i]->get();
    w.rest = w.visual ? transform().InverseTransformPoint(w.visual->position()) : corners[i];
    w.front = i < 2;
    w.left = i % 2 == 0;
  }
  float quarter = handling.mass * 0.25f;
  float omega = 2 * kPi * handling.suspensionFrequency;
  springRate_ = quarter * omega * omega;
  damperRate_ = 2 * handling.suspensionDamping * std::sqrt(springRate_ * quarter);
}

void VehicleController::Start() {
  if (transform().root().gameObject().CompareTag("Player"))
    if (VehicleSceneManager* m = VehicleSceneManager::Instance(); m && !m->activePlayerVehicle)
      m->RegisterPlayerVehicle(this);
}

DriverInput VehicleController::ReadInput() {
  // The car's computer driver that is switched on, if any (a car may carry one switched off).
  if (gameObject().componentsAdded() != componentsSeen_) {
    componentsSeen_ = gameObject().componentsAdded();
    drivers_.clear();
    for (const auto& c : gameObject().components())
      if (auto* d = dynamic_cast<AIDriver*>(c.get())) drivers_.emplace_back(d);
  }
  AIDriver* ai = nullptr;
  for (const Ref<AIDriver>& d : drivers_)
    if (d && d->isActiveAndEnabled()) ai = d.get();
  aiDriving_ = ai != nullptr;
  if (aiDriving_) input = ai->Drive(*this);
  else if (IsPlayer()) input = ReadPlayerInput();
  DriverInput in = input;
  if (!canControl) in = DriverInput{0, 0, 0, 1, false};
  if (!engineRunning) {
    in.throttle = 0;
    in.nitro = false;
  }
  return in;
}

void VehicleController::FixedUpdate() {
  if (!rb_ || !rb_->isActiveAndEnabled()) return;
  const float dt = Time::fixedDeltaTime;
  rb_->mass = handling.mass;
  DriverInput in = ReadInput();
  // Nothing in the step's own work below moves the car (forces act in the physics step) until
  // Flip: its axes and its speed along its nose are read once.
  up_ = transform().up();
  forward_ = transform().forward();
  Vec3 v = rb_->velocity();
  forwardSpeed_ = Dot(v, forward_);
  speed = v.Length() * kKmh;
  float top = handling.topSpeed / kKmh;
  float steerLimit = LerpF(handling.maxSteerAngle, handling.highSpeedSteerAngle, Clamp01(std::fabs(forwardSpeed_) / top));
  steerAngle = Clamp(in.steer, -1, 1) * steerLimit;

  groundedWheels = 0;
  {
    // The four wheel rays stay in one small box under the car: what lies there is found once.
    Vec3 from[4];
    float reach[4];
    for (size_t i = 0; i < 4; ++i) from[i] = WheelRayStart(wheels_[i], reach[i]);
    Physics::RayArea area(from, reach, -up_);
    const unsigned layers = WheelLayers();
    for (size_t i = 0; i < 4; ++i) {
      Suspension(wheels_[i], from[i], reach[i], layers, dt);
      if (wheels_[i].grounded) ++groundedWheels;
    }
  }
  // Anti-roll: the bar lifts the body over the more compressed wheel of an axle and pulls it
  // down over the other, resisting roll.
  for (int axle = 0; axle < 2; ++axle) {
    Wheel& l = wheels_[size_t(axle * 2)];
    Wheel& r = wheels_[size_t(axle * 2 + 1)];
    if (!l.grounded || !r.grounded) continue;
    float f = handling.antiRoll * springRate_ * (l.compression - r.compression);
    rb_->AddForceAtPosition(up_ * f, l.contact);
    rb_->AddForceAtPosition(up_ * -f, r.contact);
  }
  for (Wheel& w : wheels_)
    if (w.grounded) Tyre(w, in, dt);
  if (groundedWheels > 0) {
    rb_->AddForce(-up_ * (handling.downforce * v.SqrLength()));
    // On a steep road (a loop, a wall) the car is pressed onto it by up to its weight, the more
    // the road leans, so that a loop run a little slow still holds the car.
    if (groundedWheels >= 3) {
      float lean = 0;
      for (const Wheel& w : wheels_)
        if (w.grounded) lean += 0.5f * (1 - w.normal.y);
      rb_->AddForce(-up_ * (handling.mass * 9.81f * lean / float(groundedWheels)));
    }
    if (in.nitro && forwardSpeed_ < top + handling.nitroTopSpeed / kKmh) rb_->AddForce(forward_ * handling.nitroForce);
  } else {
    AirControl();
  }
  Flip(dt);
  const float roll = ForwardSpeed();  // after Flip, which may have stopped the car
  for (Wheel& w : wheels_) Spin(w, roll, dt);
  posePending_ = true;
  if (Application::buildsDrawData()) PoseWheels();
}

unsigned VehicleController::WheelLayers() const {
  unsigned mask = Physics::kAllLayers;
  for (int layer : wheelsIgnoreLayers)
    if (layer >= 0 && layer < 32) mask &= ~(1u << unsigned(layer));
  return mask;
}

Vec3 VehicleController::WheelRayStart(const Wheel& w, float& reach) const {
  float travel = handling.suspensionDistance;
  Vec3 mount = transform().TransformPoint(w.rest) + up_ * travel;
  reach = kRayLift + travel + handling.wheelRadius;
  return mount + up_ * kRayLift;
}

void VehicleController::Suspension(Wheel& w, Vec3 from, float reach, unsigned layers, float dt) {
  const Vec3 up = up_;
  float travel = handling.suspensionDistance, radius = handling.wheelRadius;
  RaycastHit hit;
  float previous = w.compression;
  w.grounded = Physics::Raycast(from, -up, reach, hit, layers, rb_);
  if (!w.grounded) {
    w.compression = 0;
    w.load = 0;
    return;
  }
  float fromMount = hit.distance - kRayLift;  // may be negative: the road is above the mount
  float squeeze = travel + radius - fromMount;
  w.compression = Clamp(squeeze, 0, travel);
  float force = springRate_ * w.compression + damperRate_ * (w.compression - previous) / dt;
  // Bump stop: past the end of travel the spring gets ten times as stiff.
  if (squeeze > travel) force += springRate_ * 10 * (squeeze - travel);
  w.load = std::max(force, 0.0f);
  w.normal = hit.normal;
  w.contact = hit.point;
  rb_->AddForceAtPosition(up * w.load, hit.point + up * radius);
}

void VehicleController::Tyre(Wheel& w, const DriverInput& in, float dt) {
  Vec3 n = w.normal;
  Vec3 heading = w.front ? Quat::AngleAxis(steerAngle, up_) * forward_ : forward_;
  Vec3 f = (heading - n * Dot(heading, n)).Normalized();
  Vec3 r = Cross(n, f);
  Vec3 at = w.contact + up_ * handling.wheelRadius;
  Vec3 pv = rb_->GetPointVelocity(at);
  float vLong = Dot(pv, f), vLat = Dot(pv, r);
  float quarter = handling.mass * 0.25f;
  float top = handling.topSpeed / kKmh, reverseTop = handling.reverseTopSpeed / kKmh;
  float forward = forwardSpeed_;

  float drive = 0, braking = 0;
  if (in.throttle > 0) {
    if (forward < -0.5f) braking += handling.brakeForce * in.throttle;
    else if (forward < top) drive += handling.engineForce * in.throttle * Clamp01((top - forward) / (0.1f * top));
  }
  if (in.brake > 0) {
    if (forward > 0.5f) braking += handling.brakeForce * in.brake;
    else if (-forward < reverseTop) drive -= handling.reverseForce * in.brake * Clamp01((reverseTop + forward) / (0.2f * reverseTop));
  }
  if (!w.front && in.handbrake > 0) braking += handling.brakeForce * 2 * in.handbrake;
  if (in.throttle == 0 && in.brake == 0) braking += 0.02f * handling.mass * 9.81f;  // rolling and engine drag
  float longForce = drive * 0.25f;
  // Braking never pushes the wheel past standstill within a step.
  float brakeShare = braking * 0.25f;
  longForce -= std::copysign(std::min(brakeShare, std::fabs(vLong) * quarter / dt), vLong);

  float sideGrip = (!w.front && in.handbrake > 0) ? LerpF(1, handling.handbrakeGrip, in.handbrake) : 1.0f;
  float latForce = -vLat * quarter / dt * 0.9f * sideGrip;
  float limit = handling.grip * w.load;
  float latLimit = limit * sideGrip;
  latForce = Clamp(latForce, -latLimit, latLimit);
  float total = std::sqrt(longForce * longForce + latForce * latForce);
  if (total > limit && total > 0) {
    longForce *= limit / total;
    latForce *= limit / total;
  }
  rb_->AddForceAtPosition(f * longForce + r * latForce, at);
}

void VehicleController::AirControl() {
  const Transform& t = transform();
  Vec3 up = t.up();
  // Level towards the road below the car if there is one within reach, else the sky's up.
  Vec3 target = Vec3::Up();
  RaycastHit hit;
  if (Physics::Raycast(t.position(), -up, 12, hit, WheelLayers(), rb_)) target = hit.normal;
  else if (Physics::Raycast(t.position(), Vec3{0, -1, 0}, 40, hit, WheelLayers(), rb_)) target = hit.normal;
  Vec3 w = rb_->angularVelocity();
  Vec3 yaw = up * Dot(w, up);
  float k = handling.airControl;
  Vec3 level = Cross(up, target) * (k * k) - (w - yaw) * (2 * k);
  Vec3 steer = up * (input.steer * 2.0f - Dot(w, up));
  rb_->AddTorque(level + steer, ForceMode::Acceleration);
}

void VehicleController::Flip(float dt) {
  if (!autoFlip || aiDriving_) return;  // a computer driver puts its car back on the path itself
  bool resting = speed < 3 && transform().up().y < 0.5f;
  flipTimer_ = resting ? flipTimer_ + dt : 0;
  if (flipTimer_ < 2) return;
  flipTimer_ = 0;
  Vec3 fwd = transform().forward();
  fwd.y = 0;
  if (fwd.SqrLength() < 1e-4f) fwd = Vec3::Forward();
  transform().SetPositionAndRotation(transform().position() + Vec3{0, 1.5f, 0}, Quat::LookRotation(fwd.Normalized()));
  rb_->SetVelocity({});
  rb_->SetAngularVelocity({});
}

void VehicleController::Spin(Wheel& w, float roll, float dt) {
  if (!w.visual) return;
  w.spin = std::fmod(w.spin + roll / handling.wheelRadius * dt * kRad2Deg, 360.0f);
}

void VehicleController::PoseWheels() {
  if (!posePending_) return;
  posePending_ = false;
  for (Wheel& w : wheels_) {
    if (!w.visual) continue;
    w.visual->SetPosition(transform().TransformPoint(w.rest + Vec3{0, w.compression, 0}));
    w.visual->SetRotation(transform().rotation() * Quat::Euler(w.spin, w.front ? steerAngle : 0, 0));
  }
}

void VehicleController::OnCollisionEnter(const Collision& c) {
  if (c.contacts.empty() || c.relativeVelocity.Length() < minimumCollisionForce || !IsPlayer()) return;
  auto listeners = Listeners();  // a listener may unsubscribe
  for (auto& [id, l] : listeners) l(*this, c);
}

}  // namespace eng

using namespace eng;

ENG_COMPONENT(VehicleController) {
  t.field("handling", &VehicleController::handling);
  t.field("frontLeftWheel", &VehicleController::frontLeftWheel);
  t.field("frontRightWheel", &VehicleController::frontRightWheel);
  t.field("rearLeftWheel", &VehicleController::rearLeftWheel);
  t.field("rearRightWheel", &VehicleController::rearRightWheel);
  t.field("canControl", &VehicleController::canControl);
  t.field("runEngineAtAwake", &VehicleController::runEngineAtAwake);
  t.field("minimumCollisionForce", &VehicleController::minimumCollisionForce);
  t.field("autoFlip", &VehicleController::autoFlip);
  t.field("wheelsIgnoreLayers", &VehicleController::wheelsIgnoreLayers);
  t.op("StartEngine", &VehicleController::StartEngine);
  t.op("KillEngine", &VehicleController::KillEngine);
}
