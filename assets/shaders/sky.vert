// A triangle over the whole screen at the far plane, carrying the view ray of each corner: the
// ray is linear in screen position, so the interpolated one is exact and no pixel transforms it.
uniform mat4 uInverseViewProjection;  // of the camera's rotation only

out vec4 vFar;

void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vFar = uInverseViewProjection * vec4(p, 1.0, 1.0);
  gl_Position = vec4(p, 1.0, 1.0);
}
