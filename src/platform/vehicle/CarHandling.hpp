#pragma once
// A car's handling as data: each car's file under assets/cars/ (or an inline object in a
// layout) sets how heavy, strong, fast and grippy it is and where its chase camera sits.
#include <string>

#include "platform/engine/Registry.hpp"
#include "platform/geometry/CheckedRecord.hpp"

namespace eng {

struct CarHandling {
  float mass = 1200;                // kg
  float engineForce = 11000;        // N at the road, all wheels together
  float brakeForce = 14000;         // N
  float reverseForce = 6000;        // N
  float topSpeed = 160;             // km/h
  float reverseTopSpeed = 40;       // km/h
  float maxSteerAngle = 32;         // degrees, standing still
  float highSpeedSteerAngle = 9;    // degrees, at top speed
  float grip = 1.3f;                // tyre friction coefficient
  float handbrakeGrip = 0.35f;      // share of rear side grip left with the handbrake on
  float downforce = 2.5f;           // N per (m/s)^2, pressing the car onto the road
  float airControl = 6;             // how firmly the car levels itself in the air, 1/s^2
  float suspensionDistance = 0.3f;  // spring travel, m
  float suspensionFrequency = 2.4f; // Hz
  float suspensionDamping = 0.55f;  // share of critical damping
  float antiRoll = 0.6f;            // share of spring rate
  float wheelRadius = 0.36f;        // m
  float nitroForce = 7000;          // N added while nitro is held
  float nitroTopSpeed = 40;         // km/h above topSpeed with nitro
  float cameraDistance = 6.5f;      // m behind the car
  float cameraHeight = 2.3f;        // m above it

  static void Reflect(RecordBuilder<CarHandling>& t);
  std::string Problem() const;
};

// Reads a handling file ("cars/Falcon.json"); false with a logged error when it is unusable.
bool LoadCarHandling(const std::string& file, CarHandling& out);

}  // namespace eng

// In a layout: a file name or an inline object.
template <>
struct eng::Codec<eng::CarHandling> {
  static void Read(const json& j, CarHandling& v, LoadContext& c);
  static json Write(const CarHandling& v, SaveContext& s) { return CheckedRecordCodec<CarHandling>::Write(v, s); }
};
