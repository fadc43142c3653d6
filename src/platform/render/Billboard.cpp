/*
 * Registers the editable fields of the two picture components by name; it draws nothing itself.
 */
#include "platform/render/Billboard.hpp"

using eng::Billboard;
using eng::ParticleRenderer;
ENG_COMPONENT(Billboard) {
  t.field("material", &Billboard::material);
  t.field("width", &Billboard::width);
  t.field("height", &Billboard::height);
}
ENG_COMPONENT(ParticleRenderer) { t.field("material", &ParticleRenderer::material); }
