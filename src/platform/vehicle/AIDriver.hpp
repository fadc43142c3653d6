#pragma once
// The computer driver of a car: follows a waypoint path, looking ahead along it, slowing for
// the curves it sees coming, and putting its car back on the path when it is stuck (still, or
// rocking on one spot), upside down or has fallen. Tags its car "Enemy" when it starts; the bot drives the player's car
// with the same driver and the tag "Player". Disabling the component stops the driving.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/vehicle/DriverInput.hpp"

namespace eng {

class VehicleController;
class WaypointPath;
struct CarHandling;

class AIDriver : public Component {
 public:
  Ref<WaypointPath> path;      // found in the scene when empty
  int currentWaypoint = -1;    // the waypoint it heads for; -1: the nearest at start
  std::string carTag = "Enemy";
  float maxSpeed = 0;          // km/h; 0: the car's top speed
  float lookAhead = 8;         // m along the path to steer at, more at speed
  float waypointRadius = 9;    // m: a waypoint this near counts as passed
  float cornerGrip = 0.85f;    // share of the tyres' grip it dares to use in a curve
  float stuckSeconds = 3;
  float offPathDistance = 25;  // m from the path for 2 s: the car has left the track
  float respawnHeight = 0.6f;  // m above the waypoint
  int respawnCount = 0;        // respawns so far

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Switches the driver and its path navigation back on.
  void Restart();
  // Puts the car at the waypoint it heads for, at rest; the player's car goes through
  // `playerReset` instead when there is one.
  void Respawn();
  // The game has put the car somewhere else (a reset, a revive): head for the waypoint ahead
  // of where it stands now, not the one it was heading for, with the stuck timers from zero.
  void CarPlaced();
  // This step's input for `car`; called by the car's controller.
  DriverInput Drive(VehicleController& car);

  // The bot: `--bot` asks for it; Attach puts a driver on the player's car.
  static bool botRequested;
  static int botsAttached;  // cars the bot has been put on in this process
  static AIDriver* AttachBot();
  // The game's own reset of the player's car (the reset button's call), set by the level that
  // runs it; false when it could not act. The bot uses it rather than a waypoint ahead, which
  // could put the car past a checkpoint it has not passed.
  static std::function<bool()> playerReset;

 private:
  void FindPath();
  // The waypoint nearest the car, or the one after it when that one lies behind the car.
  int WaypointAhead() const;
  void Advance(Vec3 pos);
  Vec3 PointAhead(Vec3 pos, float distance) const;
  float SafeSpeed(VehicleController& car, Vec3 pos) const;
  // What SafeSpeed reads of the path at each waypoint, kept while the path and the grip stand.
  struct Bend {
    bool turns = false, pitches = false;
    float corner = 0;  // m/s the turn there allows
    float crest = 0;   // m/s the climb or dip there allows
    float length = 0;  // m to the next waypoint
  };
  struct BendsKey {
    const WaypointPath* path = nullptr;
    unsigned revision = 0;
    bool closed = false;
    float grip = 0, cornerGrip = 0;
    bool operator==(const BendsKey&) const = default;
  };
  void MeasureBends(const CarHandling& h) const;
  mutable std::vector<Bend> bends_;
  mutable BendsKey bendsKey_;
  float stuckTimer_ = 0, flipTimer_ = 0, offPathTimer_ = 0;
  float stallTimer_ = 0;  // how long the car has stayed near `stallFrom_`; 0: not timing
  Vec3 stallFrom_;
  float endTimer_ = 0;  // how long the car has stood at the end of an open path, free to drive
};

}  // namespace eng
