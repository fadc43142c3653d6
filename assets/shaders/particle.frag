in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;

uniform int uHasTexture;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform int uFog;
uniform float uFogDensity;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = vColor;
  if (uHasTexture != 0) {
    c *= texture(uTexture, vUv);
  } else {
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.2, 1.0, r);
  }
  if (uFog != 0) {
    float d = distance(uCameraPosition, vWorld) * uFogDensity;
    c.a *= exp(-d * d);
  }
  fragColor = c;
}
