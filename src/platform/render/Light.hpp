#pragma once
// A directional light (the sun): it shines along its object's forward axis. The renderer uses
// RenderSettings' sun, or else the first active directional light.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace eng {

class Light final : public Component {
 public:
  Color color{1, 0.96f, 0.88f, 1};
  float intensity = 1;
  bool shadows = true;

  Vec3 direction() const;  // where the light travels, world space
};

}  // namespace eng
