#pragma once
// The world's look that the renderer reads each frame: sky material, sun, ambient light and
// fog. Environment switching sets them at run time; a scene's authored look comes from its
// RenderEnvironment component. Every new engine starts from the defaults below.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Material.hpp"

namespace eng {

class Light;
struct RenderLook;

class RenderSettings {
 public:
  static const Material& skybox();
  static void SetSkybox(const Material& sky);  // a material that is not a sky is refused with a warning
  // Null: the first active directional light shines.
  static Light* sun();
  static void SetSun(Light* light);
  static Color ambientLight();
  static void SetAmbientLight(Color c);
  static bool fog();
  static void SetFog(bool on);
  static Color fogColor();
  static void SetFogColor(Color c);
  // Exponential-squared fog: visibility falls to 1/e at 1/density metres.
  static float fogDensity();
  static void SetFogDensity(float density);

  static void ResetToDefaults();
  static void Apply(const RenderLook& look);
};

// Everything RenderSettings holds, with its defaults.
struct RenderLook {
  Material skybox = Material::DefaultSky();
  Ref<Light> sun;
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  bool fog = false;
  Color fogColor{0.75f, 0.82f, 0.9f, 1};
  float fogDensity = 0.004f;
};

// A scene's authored look, applied when the scene wakes.
class RenderEnvironment final : public Component, public RenderLook {
 public:
  void Awake() override;
};

}  // namespace eng
