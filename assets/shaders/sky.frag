in vec2 vNdc;

uniform mat4 uInverseViewProjection;  // of the camera's rotation only
uniform int uCube;
uniform samplerCube uCubeMap;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform int uFog;
uniform vec3 uFogColor;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  vec3 color;
  if (uCube != 0) {
    color = texture(uCubeMap, dir).rgb;
  } else {
    float h = dir.y;
    color = h >= 0.0 ? mix(uHorizon, uTop, pow(h, 0.6)) : mix(uHorizon, uBottom, pow(-h, 0.4));
    if (uSunSize > 0.0) {
      float angle = acos(clamp(dot(dir, -uSunDirection), -1.0, 1.0));
      color += uSunColor * (1.0 - smoothstep(uSunSize * 0.8, uSunSize, angle));
      color += uSunColor * 0.25 * exp(-angle * 4.0);  // glow around the disc
    }
  }
  if (uFog != 0) color = mix(color, uFogColor, pow(1.0 - abs(dir.y), 8.0));
  fragColor = vec4(color, 1.0);
}
