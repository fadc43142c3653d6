/*
 * Turns JSON into a car's handling numbers and checks their ranges. Reflect ties each JSON key to
 * a member, and the record codec does the reading, whether the source is a handling file or a
 * layout value. LoadCarHandling catches a layout error and logs it, while the layout codec passes
 * a failed file load on to its caller's context.
 */
#include "platform/vehicle/CarHandling.hpp"

#include <cmath>
#include <sstream>

#include "platform/engine/Layout.hpp"
#include "platform/engine/Log.hpp"

namespace eng {

// A new member needs an entry here and one in Problem's table, which repeats these names for its
// messages.
void CarHandling::Reflect(RecordBuilder<CarHandling>& t) {
  t.field("mass", &CarHandling::mass).field("engineForce", &CarHandling::engineForce);
  t.field("brakeForce", &CarHandling::brakeForce).field("reverseForce", &CarHandling::reverseForce);
  t.field("topSpeed", &CarHandling::topSpeed).field("reverseTopSpeed", &CarHandling::reverseTopSpeed);
  t.field("maxSteerAngle", &CarHandling::maxSteerAngle).field("highSpeedSteerAngle", &CarHandling::highSpeedSteerAngle);
  t.field("grip", &CarHandling::grip).field("handbrakeGrip", &CarHandling::handbrakeGrip);
  t.field("downforce", &CarHandling::downforce).field("airControl", &CarHandling::airControl);
  t.field("suspensionDistance", &CarHandling::suspensionDistance);
  t.field("suspensionFrequency", &CarHandling::suspensionFrequency);
  t.field("suspensionDamping", &CarHandling::suspensionDamping).field("antiRoll", &CarHandling::antiRoll);
  t.field("wheelRadius", &CarHandling::wheelRadius);
  t.field("nitroForce", &CarHandling::nitroForce).field("nitroTopSpeed", &CarHandling::nitroTopSpeed);
  t.field("cameraDistance", &CarHandling::cameraDistance).field("cameraHeight", &CarHandling::cameraHeight);
}

// Returns the message for the first bad value in table order, or an empty string when all pass. A
// mass of 0 gives "car handling: mass must be greater than 0, got 0", while a downforce of 0
// passes.
std::string CarHandling::Problem() const {
  struct Check {
    const char* name;
    float value;
    bool zeroAllowed;
  };
  const Check checks[] = {
      {"mass", mass, false},          {"engineForce", engineForce, false},
      {"brakeForce", brakeForce, false}, {"reverseForce", reverseForce, true},
      {"topSpeed", topSpeed, false},  {"reverseTopSpeed", reverseTopSpeed, true},
      {"maxSteerAngle", maxSteerAngle, false}, {"highSpeedSteerAngle", highSpeedSteerAngle, true},
      {"grip", grip, false},          {"handbrakeGrip", handbrakeGrip, true},
      {"downforce", downforce, true}, {"airControl", airControl, true},
      {"suspensionDistance", suspensionDistance, false}, {"suspensionFrequency", suspensionFrequency, false},
      {"suspensionDamping", suspensionDamping, true}, {"antiRoll", antiRoll, true},
      {"wheelRadius", wheelRadius, false}, {"nitroForce", nitroForce, true},
      {"nitroTopSpeed", nitroTopSpeed, true}, {"cameraDistance", cameraDistance, true},
      {"cameraHeight", cameraHeight, true},
  };
  for (const Check& c : checks) {
    // Infinity would pass the comparison with 0, hence the finite test.
    if (std::isfinite(c.value) && (c.value > 0 || (c.zeroAllowed && c.value == 0))) continue;
    std::ostringstream s;
    s << "car handling: " << c.name << " must be " << (c.zeroAllowed ? "0 or more" : "greater than 0") << ", got "
      << c.value;
    return s.str();
  }
  return {};
}

bool LoadCarHandling(const std::string& file, CarHandling& out) {
  try {
    LoadContext ctx(file);
    ctx.objectPath = "handling";
    // Read into a local first, so that a layout error leaves the caller's `out` as it was.
    CarHandling h;
    CheckedRecordCodec<CarHandling>::Read(Layout::Load(file), h, ctx);
    out = h;
    return true;
  } catch (const LayoutError& e) {
    Log::Error(std::string("Car handling not loaded: ") + e.what());
    return false;
  }
}

}  // namespace eng

void eng::Codec<eng::CarHandling>::Read(const json& j, CarHandling& v, LoadContext& c) {
  if (!j.is_string()) return CheckedRecordCodec<CarHandling>::Read(j, v, c);
  const std::string file = j.get<std::string>();
  const json* doc = nullptr;
  try {
    // Only the load sits in the try: layout errors from reading the contents go up unchanged. The
    // pointer refers to Load's own document, which has to live until the read below.
    doc = &Layout::Load(file);
  } catch (const LayoutError& e) {
    c.Fail(std::string("car handling: ") + e.what());
  }
  CheckedRecordCodec<CarHandling>::Read(*doc, v, c);
}
