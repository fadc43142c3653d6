#pragma once
// 4x4 matrices for the renderer, column-major as OpenGL reads them. Clip space keeps the
// engine's left-handed view: x right, y up, z into the screen.
#include "platform/engine/Math.hpp"

namespace eng {

struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  static Mat4 Identity() { return {}; }
  static Mat4 Translate(Vec3 t);
  static Mat4 Scale(Vec3 s);
  static Mat4 Rotate(Quat q);
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  // A camera at `position` with rotation `rotation` (looking along its z).
  static Mat4 View(Vec3 position, Quat rotation);
  // Vertical field of view in degrees; depth maps near..far to -1..1.
  static Mat4 Perspective(float fovYDegrees, float aspect, float near, float far);
  static Mat4 Ortho(float left, float right, float bottom, float top, float near, float far);

  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;  // with the perspective divide
  Vec3 MultiplyDirection(Vec3 d) const;
  Mat4 Inverse() const;
};

// A plane n.p + d = 0 with n pointing inside.
struct Plane {
  Vec3 n;
  float d = 0;
};

// The six planes of a view-projection's frustum; a sphere is outside when it lies wholly
// behind one of them.
struct Frustum {
  Plane planes[6];
  static Frustum FromViewProjection(const Mat4& vp);
  bool SphereVisible(Vec3 center, float radius) const;
};

}  // namespace eng
