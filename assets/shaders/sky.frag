// Variants: CUBE (a cube-map sky, else the gradient), SUN (the gradient's sun disc), FOG.
in vec4 vFar;

uniform samplerCube uCubeMap;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform float uSunSize;
uniform vec3 uFogColor;

layout(location = 0) out vec4 fragColor;

void main() {
  vec3 dir = normalize(vFar.xyz / vFar.w);
#ifdef CUBE
  vec3 color = texture(uCubeMap, dir).rgb;
#else
  float h = dir.y;
  // One power for either half: a software renderer would work out both sides of a choice.
  vec3 color = mix(uHorizon, h >= 0.0 ? uTop : uBottom, pow(abs(h), h >= 0.0 ? 0.6 : 0.4));
#ifdef SUN
  float angle = acos(clamp(dot(dir, -uSunDirection), -1.0, 1.0));
  color += uSunColor * (1.0 - smoothstep(uSunSize * 0.8, uSunSize, angle));
  color += uSunColor * 0.25 * exp(-angle * 4.0);  // glow around the disc
#endif
#endif
#ifdef FOG
  color = mix(color, uFogColor, pow(1.0 - abs(dir.y), 8.0));
#endif
  fragColor = vec4(color, 1.0);
}
