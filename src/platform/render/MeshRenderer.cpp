/*
 * Registers the material and the two shadow switches under their field names.
 */
#include "platform/render/MeshRenderer.hpp"

using eng::MeshRenderer;
ENG_COMPONENT(MeshRenderer) {
  t.field("material", &MeshRenderer::material);
  t.field("castShadows", &MeshRenderer::castShadows);
  t.field("receiveShadows", &MeshRenderer::receiveShadows);
}
