// Measures the showroom's ratings of every car on a flat measuring strip, headless, with the
// game's own physics and car templates, so that the car screen's bars show what the car does:
//   Speed:        top speed in km/h, flat out on the level until the speed no longer rises;
//   Acceleration: the speed in km/h reached 2.5 s after a standing start at full throttle;
//   Handling:     the most sideways acceleration the car holds on a 30 m skidpad, driven
//                 ever faster until it slides off the circle, in hundredths of 24 m/s^2.
// Prints one JSON list, car by car, that tools/menus/make_showroom.py reads.
//   stuntway_rate_cars [--assets DIR] [--cars N] [--car I]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Engine.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/vehicle/VehicleController.hpp"

namespace {

constexpr float kStep = 0.02f;  // the physics step: one frame is one step
constexpr int kSettleFrames = 50;
constexpr float kAccelerationSeconds = 2.5f;
constexpr float kSkidpadRadius = 30, kSkidpadStart = 8, kSkidpadRamp = 0.4f;   // m, m/s, m/s a second
constexpr float kSkidpadLine = 1.5f, kSkidpadLost = 4;  // m off the circle: still on it, slid off
constexpr float kHandlingFullScale = 24;                 // m/s^2 sideways for a Handling of 100

struct Strip {
  std::filesystem::path data;
  std::unique_ptr<eng::Engine> engine;
  eng::VehicleController* car = nullptr;

  Strip(const std::string& assets, int index) {
    data = std::filesystem::temp_directory_path() / ("stuntway-rate-" + std::to_string(index));
    std::filesystem::create_directories(data);
    eng::EngineOptions o;
    o.assetsDir = assets;
    o.dataDir = data.string();
    engine = std::make_unique<eng::Engine>(o);
    eng::GameObject* ground = eng::GameObject::Create("Strip");
    ground->transform().SetPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider>()->size = {6000, 1, 6000};
    char file[64];
    std::snprintf(file, sizeof file, "templates/cars/Car%02d.json", index);
    eng::GameObject* g = eng::Layout::Instantiate(file, {0, 1.2f, -2800}, eng::Quat::Identity());
    car = g ? g->GetComponent<eng::VehicleController>() : nullptr;
    if (!car) return;
    if (!car->engineRunning) car->StartEngine();
    engine->RunFrames(kSettleFrames, kStep);
  }
  ~Strip() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
  }
  void Run(float seconds) { engine->RunFrames(int(std::lround(seconds / kStep)), kStep); }
};

nlohmann::json Rate(const std::string& assets, int index) {
  nlohmann::json r = {{"car", index}};
  float accel = 0, top = 0, sideways = 0;
  {
    Strip s(assets, index);
    if (!s.car) return r;
    r["Name"] = s.car->gameObject().name;
    s.car->input.throttle = 1;
    s.Run(kAccelerationSeconds);
    accel = s.car->speed;
    // Flat out until two seconds add less than a km/h (past its top speed a car still creeps
    // on by a fraction of a km/h a second).
    for (int i = 0; i < 30; ++i) {
      float before = s.car->speed;
      s.Run(2);
      top = std::max(top, s.car->speed);
      if (s.car->speed - before < 1) break;
    }
  }
  {
    // The skidpad: a circle to the right, held by steering on the heading and the distance
    // from the line, at a speed that rises until the car slides off the line.
    Strip s(assets, index);
    const eng::Vec3 start = s.car->transform().position();
    const float cx = start.x + kSkidpadRadius, cz = start.z;
    const float ramp = kSkidpadRamp * kStep;
    float target = kSkidpadStart, held = 0;
    s.engine->RunUntil(
        [&] {
          eng::Vec3 p = s.car->transform().position(), f = s.car->transform().forward();
          float dx = p.x - cx, dz = p.z - cz, d = std::sqrt(dx * dx + dz * dz);
          float tx = dz / d, tz = -dx / d;  // the way round, clockwise seen from above
          float heading = std::atan2(tx * f.z - tz * f.x, tx * f.x + tz * f.z);  // > 0: steer right
          float off = d - kSkidpadRadius;                                         // > 0: outside
          float v = s.car->ForwardSpeed();
          s.car->input.steer = std::clamp(2.5f * heading + 0.25f * off, -1.0f, 1.0f);
          s.car->input.throttle = std::clamp(0.5f * (target - v), 0.0f, 1.0f);
          s.car->input.brake = std::clamp(0.5f * (v - target - 1), 0.0f, 1.0f);
          if (std::fabs(off) < kSkidpadLine) held = std::max(held, v * v / kSkidpadRadius);
          target += ramp;
          return std::fabs(off) > kSkidpadLost;
        },
        int(60 / kStep), kStep);
    sideways = held;
  }
  r["Speed"] = std::lround(top);
  r["Acceleration"] = std::lround(accel);
  r["Handling"] = std::lround(100 * sideways / kHandlingFullScale);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  std::string assets = STUNTWAY_SOURCE_ASSETS;
  int cars = 20, only = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--assets") assets = v;
    else if (a == "--cars") cars = std::atoi(v.c_str());
    else if (a == "--car") only = std::atoi(v.c_str());
    else {
      std::fprintf(stderr, "usage: %s [--assets DIR] [--cars N] [--car I]\n", argv[0]);
      return 2;
    }
  }
  eng::Log::SetStderrLevel(eng::LogLevel::Error);
  nlohmann::json out = nlohmann::json::array();
  for (int i = 0; i < cars; ++i) {
    if (only >= 0 && i != only) continue;
    nlohmann::json r = Rate(assets, i);
    if (!r.contains("Speed")) {
      std::fprintf(stderr, "car %d: templates/cars/Car%02d.json has no drivable car\n", i, i);
      return 1;
    }
    out.push_back(r);
  }
  std::printf("%s\n", out.dump(1).c_str());
  return 0;
}
