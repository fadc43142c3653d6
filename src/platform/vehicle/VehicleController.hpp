#pragma once
// The car: one rigid body on ray suspension with arcade tyres. Engine, throttle, brake and
// reverse, speed-sensitive steering, handbrake, grip, downforce, anti-roll and air control
// come from the car's handling data. Input comes from the car's AI driver when one is enabled,
// from the player when the vehicle scene manager holds this car as the player's, or else from
// `input` as code sets it.
#include <array>
#include <functional>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/vehicle/CarHandling.hpp"
#include "platform/vehicle/DriverInput.hpp"

namespace eng {

class AIDriver;
class Rigidbody;

class VehicleController : public Component {
 public:
  CarHandling handling;
  Ref<Transform> frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel;
  bool canControl = true;      // false: the driver's input is ignored and the car is held
  bool runEngineAtAwake = true;
  bool engineRunning = false;
  float minimumCollisionForce = 5;  // m/s of impact before a collision is reported
  bool autoFlip = true;             // puts the car back on its wheels after resting on its side or roof
  // Layers the wheels do not stand on: give the layer of the cars, so that a wheel over another
  // car's roof meets the body (which the collision pushes away) instead of a spring that would
  // throw both cars in the air.
  std::vector<int> wheelsIgnoreLayers;

  // State, updated every physics step.
  DriverInput input;
  float speed = 0;  // km/h
  float steerAngle = 0;
  int groundedWheels = 0;

  void StartEngine();
  void KillEngine();
  // Puts the wheel objects where the last physics step left the wheels (spring, steer, spin).
  // Without draw data (a headless game run) the step leaves that to whoever reads their pose.
  void PoseWheels();
  Rigidbody* rigidbody() const { return rb_; }
  float ForwardSpeed() const;  // m/s along the car's nose, negative backwards
  bool IsPlayer() const;

  // Every hit of the player's vehicle with a contact point at or above its minimum collision force.
  using CollisionListener = std::function<void(VehicleController&, const Collision&)>;
  static int AddPlayerCollisionListener(CollisionListener listener);
  static void RemovePlayerCollisionListener(int id);

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const Collision& c) override;

 private:
  struct Wheel {
    Transform* visual = nullptr;
    Vec3 rest;  // local centre with the spring fully out
    bool front = false, left = false;
    bool grounded = false;
    float compression = 0, load = 0, spin = 0;
    Vec3 contact, normal;
  };
  DriverInput ReadInput();
  unsigned WheelLayers() const;
  // Where a wheel's ray starts (above the top of its spring travel) and how far down it reaches.
  Vec3 WheelRayStart(const Wheel& w, float& reach) const;
  void Suspension(Wheel& w, Vec3 from, float reach, unsigned layers, float dt);
  void Tyre(Wheel& w, const DriverInput& in, float dt);
  void AirControl();
  void Flip(float dt);
  void Spin(Wheel& w, float roll, float dt);  // roll: m/s along the car's nose

  Rigidbody* rb_ = nullptr;
  std::array<Wheel, 4> wheels_{};
  float springRate_ = 0, damperRate_ = 0;
  // The car's axes and its speed along its nose, read once a step in FixedUpdate.
  Vec3 up_, forward_;
  float forwardSpeed_ = 0;
  float flipTimer_ = 0;
  bool aiDriving_ = false;
  bool posePending_ = false;  // the wheel objects are not yet where the last step left the wheels
  // The computer drivers on the car, looked up again when a component is added (removed ones
  // read as empty).
  std::vector<Ref<AIDriver>> drivers_;
  unsigned componentsSeen_ = 0;
};

}  // namespace eng
