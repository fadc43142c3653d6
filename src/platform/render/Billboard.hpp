#pragma once
// Camera-facing pictures in the world: a Billboard is one (a glow, a marker); a particle
// system's particles are many, drawn with the material of a ParticleRenderer on the same object
// (additive soft spots when there is none).
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/render/Material.hpp"

namespace eng {

class Billboard final : public Component {
 public:
  Material material = Material::Sprite();
  float width = 1, height = 1;  // metres
};

class ParticleRenderer final : public Component {
 public:
  Material material = Material::Sprite();
};

}  // namespace eng
