// Smooths the stair-steps of the world's edges in one look over the finished picture: where the
// brightness of a pixel's four diagonal neighbours changes, the pixel is blended along the edge
// (across the direction of the change). Cheaper than drawing several samples a pixel on a
// software renderer, in time and in memory.
in vec2 vUv;

uniform sampler2D uPicture;
uniform vec2 uTexel;  // one pixel, in picture coordinates

layout(location = 0) out vec4 fragColor;

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
  vec3 m = texture(uPicture, vUv).rgb;
  // The diagonal neighbours, named as if the picture's rows went down.
  float nw = Luma(texture(uPicture, vUv + vec2(-1.0, -1.0) * uTexel).rgb);
  float ne = Luma(texture(uPicture, vUv + vec2(1.0, -1.0) * uTexel).rgb);
  float sw = Luma(texture(uPicture, vUv + vec2(-1.0, 1.0) * uTexel).rgb);
  float se = Luma(texture(uPicture, vUv + vec2(1.0, 1.0) * uTexel).rgb);
  float lm = Luma(m);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  // Along the edge: at right angles to the way brightness changes.
  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + damp), -8.0, 8.0) * uTexel;
  vec3 near = 0.5 * (texture(uPicture, vUv - dir / 6.0).rgb + texture(uPicture, vUv + dir / 6.0).rgb);
  vec3 far = 0.5 * near + 0.25 * (texture(uPicture, vUv - dir * 0.5).rgb + texture(uPicture, vUv + dir * 0.5).rgb);
  // The wider blend only where it stays within the neighbourhood's range (no smearing of detail).
  float lf = Luma(far);
  fragColor = vec4(lf < lo || lf > hi ? near : far, 1.0);
}
