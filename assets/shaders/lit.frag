// Variants: LIT (sun and ambient light), TEXTURE, SHADOWS (the sun's shadow map), FOG,
// SOFT_SHADOWS (four looks into the map instead of one).
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
flat in vec4 vColor;
flat in vec4 vSurface;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform sampler2D uTexture;

uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;  // where the light travels
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
// 1: into the fog's colour with distance; 0: to nothing, for light added onto what lies behind
// (an additive glow fogged towards a bright colour would add that colour and turn white).
uniform float uFogTint;
uniform float uShadowTexel;
uniform sampler2DShadow uShadowMap;

layout(location = 0) out vec4 fragColor;

#ifdef SHADOWS
float Shadow(vec3 n) {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadowTexel * (1.0 + 2.0 * (1.0 - abs(dot(n, uSunDirection))));
#ifdef SOFT_SHADOWS
  float lit = 0.0;
  for (int i = 0; i < 4; ++i) {
    vec2 offset = vec2(float(i % 2) - 0.5, float(i / 2) - 0.5) * uShadowTexel;
    lit += texture(uShadowMap, vec3(p.xy + offset, p.z - bias));
  }
  return lit * 0.25;
#else
  return texture(uShadowMap, vec3(p.xy, p.z - bias));  // the map's filter blends four texels
#endif
}
#endif

void main() {
  vec4 base = uColor * vColor;
#ifdef TEXTURE
  base *= texture(uTexture, vUv);
#endif
  vec3 color = base.rgb;
#ifdef LIT
  {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 toSun = -uSunDirection;
#ifdef SHADOWS
    float shadow = Shadow(n);
#else
    float shadow = 1.0;
#endif
    float diffuse = max(dot(n, toSun), 0.0) * shadow;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float smoothness = uSmoothness + vSurface.a;
    float shininess = mix(8.0, 96.0, smoothness);
    float specular = pow(max(dot(n, normalize(toSun + toEye)), 0.0), shininess) * smoothness * shadow;
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);  // a little brighter from the sky side
    color = base.rgb * (ambient + uSunColor * diffuse) + uSunColor * specular;
  }
#endif
  color += uEmission + vSurface.rgb;
#ifdef FOG
  {
    float d = distance(uCameraPosition, vWorld) * uFogDensity;
    color = mix(uFogColor * uFogTint, color, exp(-d * d));
  }
#endif
  fragColor = vec4(color, base.a);
}
