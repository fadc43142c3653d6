/*
 * Builds the transform, camera and projection matrices, multiplies and inverts them, and cuts a
 * view frustum out of the result. Vectors are columns, so in a product the right-hand matrix acts
 * first: projection times view takes world points to clip space. Each builder starts from the
 * identity that a default Mat4 holds and overwrites only the cells it needs. FromViewProjection
 * turns such a product into six normalised planes, which SphereVisible then tests against.
 */
#include "platform/render/Mat4.hpp"

#include <array>
#include <cmath>

namespace eng {

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

// The columns are the images of the three axes, so the matrix turns x, y and z exactly as the
// quaternion does.
Mat4 Mat4::Rotate(Quat q) {
  Mat4 r;
  Vec3 x = q * Vec3::Right(), y = q * Vec3::Up(), z = q * Vec3::Forward();
  r.at(0, 0) = x.x, r.at(1, 0) = x.y, r.at(2, 0) = x.z;
  r.at(0, 1) = y.x, r.at(1, 1) = y.y, r.at(2, 1) = y.z;
  r.at(0, 2) = z.x, r.at(1, 2) = z.y, r.at(2, 2) = z.z;
  return r;
}

// Equals Translate * Rotate * Scale without the two multiplications. Scaling the columns rather
// than the rows makes the scale act before the rotation, along the object's own axes.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotate(q);
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// With no rotation and the camera at z -5, the world origin lands at view z 5, in front of the
// camera. Scale has no place here, since the shortcut holds for rotation and translation only.
Mat4 Mat4::View(Vec3 position, Quat rotation) {
  // The inverse of a rigid pose: transposed rotation, rotated negative translation.
  Mat4 r = Rotate(rotation.Inverse());
  Vec3 t = rotation.Inverse() * -position;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

// Needs n and f to differ and aspect to be nonzero. With n 1 and f 3 the depth row is 2 and -3: z
// 1 gives -1 / 1 = -1, and z 3 gives 3 / 3 = 1.
Mat4 Mat4::Perspective(float fovY, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovY * kDeg2Rad * 0.5f);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2 * f * n / (f - n);
  r.at(3, 2) = 1;  // w = view z: the view looks along +z
  // The identity left a 1 here, which would add to w and spoil the divide by view z.
  r.at(3, 3) = 0;
  return r;
}

// Maps each range linearly to -1..1, so the two ends of a range must differ. For l 0 and rt 4 the
// scale is 0.5 and the offset -1: x 0 goes to -1 and x 4 to 1. The last row stays 0, 0, 0, 1, so
// there is no perspective.
Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.at(0, 0) = 2 / (rt - l);
  r.at(1, 1) = 2 / (t - b);
  r.at(2, 2) = 2 / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

// The sums go into a separate matrix, so either operand may also be the target of the assignment.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, c);
      r.at(row, c) = s;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
  float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
  float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  return {x / w, y / w, z / w};
}

// Leaves out the translation and the divide. Any scale in the matrix stays in the result, so it is
// not of unit length in general.
Vec3 Mat4::MultiplyDirection(Vec3 d) const {
  return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
          at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion (the usual 4x4 inverse); a singular matrix gives the identity.
  const float* a = m;
  // Holds the adjugate, still to be divided by the determinant. The formula works for row or
  // column storage alike, because transposing and inverting can be done in either order.
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first four stored values, reusing cofactors already computed above.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // r is still the identity here. The limit is absolute, so a matrix with very small scales counts
  // as singular too: a uniform scale of 1e-7 has determinant 1e-21.
  if (std::fabs(det) < 1e-20f) return r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

Frustum Frustum::FromViewProjection(const Mat4& vp) {
  // Gribb and Hartmann: each plane is the last row plus or minus one of the others.
  Frustum f;
  auto row = [&](int r) { return std::array<float, 4>{vp.at(r, 0), vp.at(r, 1), vp.at(r, 2), vp.at(r, 3)}; };
  auto r3 = row(3);
  int i = 0;
  for (int axis = 0; axis < 3; ++axis) {
    auto ra = row(axis);
    // A point is inside when -w <= x <= w, and likewise for y and z. The plus sign gives w + x >=
    // 0, the left plane, and the minus sign w - x >= 0, the right one; the planes come out as
    // left, right, bottom, top, near, far.
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n{r3[0] + sign * ra[0], r3[1] + sign * ra[1], r3[2] + sign * ra[2]};
      float d = r3[3] + sign * ra[3];
      float len = n.Length();
      // Dividing d along with n makes n.p + d a true distance, which SphereVisible compares with a
      // radius.
      if (len > 0) n = n / len, d /= len;
      f.planes[i++] = {n, d};
    }
  }
  return f;
}

// Errs towards visible: a sphere near a corner can lie outside the frustum without being wholly
// behind a single plane.
bool Frustum::SphereVisible(Vec3 c, float radius) const {
  for (const Plane& p : planes)
    if (Dot(p.n, c) + p.d < -radius) return false;
  return true;
}

}  // namespace eng
