#pragma once
// How the MeshFilter on the same object is drawn. An object with a MeshFilter and no
// MeshRenderer is drawn lit in its mesh's colour; a disabled MeshRenderer hides the mesh.
#include "platform/engine/Component.hpp"
#include "platform/render/Material.hpp"

namespace eng {

class MeshRenderer final : public Component {
 public:
  Material material;
  bool castShadows = true;
  bool receiveShadows = true;  // false: the sun's shadows do not fall on it (and it draws cheaper)
};

}  // namespace eng
