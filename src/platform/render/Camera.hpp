#pragma once
// A camera: the view from its object along its forward axis. The renderer draws the view of
// `Camera::main()`. Behaviours that move cameras (the follow camera, the showroom's orbit)
// move this component's object.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Registry.hpp"
#include "platform/render/Mat4.hpp"

namespace eng {

enum class CameraClearFlags { Skybox, SolidColor };

class Camera final : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;  // of several enabled cameras, the one with the highest depth is drawn
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // The enabled camera of an active object tagged "MainCamera", else the enabled camera with
  // the highest depth (the first of equals); null when there is none.
  static Camera* main();

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  // Screen pixels (origin bottom-left) and depth in metres in z; z < 0 behind the camera.
  Vec3 WorldToScreenPoint(Vec3 world, Vec2 screenSize) const;
};

}  // namespace eng

ENG_ENUM(eng::CameraClearFlags, Skybox, SolidColor);
