/*
 * Holds one process-wide RenderLook that the static accessors read and change. A subsystem made
 * with each engine resets it, and a waking RenderEnvironment replaces it as a whole through Apply.
 * Two values are checked on the way in, the sky's kind and the fog's density, so new paths that
 * write the look should go through their setters.
 */
#include "platform/render/RenderSettings.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/render/Light.hpp"

namespace eng {
namespace {

RenderLook& Look() {
  static RenderLook s;
  return s;
}

// Each engine starts with the default look, so one test's environment does not leak into the next.
class RenderSettingsReset final : public Subsystem {
 public:
  RenderSettingsReset() { RenderSettings::ResetToDefaults(); }
};
[[maybe_unused]] const bool resetRegistered =
    Engine::RegisterSubsystem([] { return std::make_unique<RenderSettingsReset>(); });

}  // namespace

const Material& RenderSettings::skybox() { return Look().skybox; }
void RenderSettings::SetSkybox(const Material& sky) {
  if (!sky.isSky()) {
    Log::Warning("A material that is not a sky cannot be the sky; the sky stays");
    return;
  }
  Look().skybox = sky;
}
// The sun is held as a Ref, and the caller receives a plain pointer; null is a normal answer.
Light* RenderSettings::sun() { return Look().sun.get(); }
void RenderSettings::SetSun(Light* light) { Look().sun = light; }
Color RenderSettings::ambientLight() { return Look().ambientLight; }
void RenderSettings::SetAmbientLight(Color c) { Look().ambientLight = c; }
bool RenderSettings::fog() { return Look().fog; }
void RenderSettings::SetFog(bool on) { Look().fog = on; }
Color RenderSettings::fogColor() { return Look().fogColor; }
void RenderSettings::SetFogColor(Color c) { Look().fogColor = c; }
float RenderSettings::fogDensity() { return Look().fogDensity; }
// Negative densities become 0, which means no thinning of the view with distance.
void RenderSettings::SetFogDensity(float d) { Look().fogDensity = d < 0 ? 0 : d; }
void RenderSettings::ResetToDefaults() { Look() = RenderLook{}; }

// Copies everything, then puts the old sky back so that SetSkybox can judge the new one. Without
// that step a refused sky would already be in place. The density is set again for its lower limit.
void RenderSettings::Apply(const RenderLook& look) {
  Material sky = Look().skybox;
  Look() = look;
  Look().skybox = sky;
  SetSkybox(look.skybox);
  SetFogDensity(look.fogDensity);
}

// The component is itself a RenderLook, so it passes its own fields. When several wake, the last
// one decides.
void RenderEnvironment::Awake() { RenderSettings::Apply(*this); }

}  // namespace eng

using eng::RenderEnvironment;
ENG_COMPONENT(RenderEnvironment) {
  t.field("skybox", &RenderEnvironment::skybox);
  t.field("sun", &RenderEnvironment::sun);
  t.field("ambientLight", &RenderEnvironment::ambientLight);
  t.field("fog", &RenderEnvironment::fog);
  t.field("fogColor", &RenderEnvironment::fogColor);
  t.field("fogDensity", &RenderEnvironment::fogDensity);
}
