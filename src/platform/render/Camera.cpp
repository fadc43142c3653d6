/*
 * Picks the camera to draw from and builds the matrices that take world points through view space
 * to the screen.
 */
#include "platform/render/Camera.hpp"

#include "platform/engine/Engine.hpp"
#include "platform/engine/Registry.hpp"

namespace eng {

Camera* Camera::main() {
  if (!Engine::Exists()) return nullptr;
  Camera* best = nullptr;
  for (Component* c : Engine::Get().AllComponents()) {
    auto* cam = dynamic_cast<Camera*>(c);
    if (!cam || !cam->isActiveAndEnabled()) continue;
    if (cam->gameObject().CompareTag("MainCamera")) return cam;
    // The strict comparison keeps the first of equals: depths 0, 2, 2 choose the second camera.
    if (!best || cam->depth > best->depth) best = cam;
  }
  return best;
}

Mat4 Camera::ViewMatrix() const { return Mat4::View(transform().position(), transform().rotation()); }

Mat4 Camera::ProjectionMatrix(float aspect) const {
  // The limits keep the projection from degenerating: near 0 and far 0 become 0.01 and 0.11.
  float nearPlane = nearClipPlane > 0.01f ? nearClipPlane : 0.01f;
  float farPlane = farClipPlane > nearPlane + 0.1f ? farClipPlane : nearPlane + 0.1f;
  return Mat4::Perspective(Clamp(fieldOfView, 1, 179), aspect > 0 ? aspect : 1, nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, Vec2 screen) const {
  Vec3 view = ViewMatrix().MultiplyPoint(world);
  Vec3 ndc = ProjectionMatrix(screen.y > 0 ? screen.x / screen.y : 1).MultiplyPoint(view);
  // Normalised -1..1 maps to pixels, so x = 0.5 on an 800-pixel width gives 600. Depth comes from
  // view space, since projected depth is not in metres.
  return {(ndc.x * 0.5f + 0.5f) * screen.x, (ndc.y * 0.5f + 0.5f) * screen.y, view.z};
}

}  // namespace eng

using eng::Camera;
ENG_COMPONENT(Camera) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClipPlane", &Camera::nearClipPlane);
  t.field("farClipPlane", &Camera::farClipPlane);
  t.field("depth", &Camera::depth);
  t.field("clearFlags", &Camera::clearFlags);
  t.field("backgroundColor", &Camera::backgroundColor);
}
