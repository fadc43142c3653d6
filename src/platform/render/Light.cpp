/*
 * Registers the light's fields and reads its direction from the object's transform, so turning the
 * object turns the light.
 */
#include "platform/render/Light.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

Vec3 Light::direction() const { return transform().forward(); }

}  // namespace eng

using eng::Light;
ENG_COMPONENT(Light) {
  t.field("color", &Light::color);
  t.field("intensity", &Light::intensity);
  t.field("shadows", &Light::shadows);
}
