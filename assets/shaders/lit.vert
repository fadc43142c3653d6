// Lit and unlit meshes. The version line is added by the renderer (desktop 3.30 or ES 3.00).
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// A merged mesh's parts each keep their look: colour, and emission (rgb) with smoothness (a).
// Other meshes read constants: white and nothing.
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aSurface;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uTiling;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
flat out vec4 vColor;  // one part's look is the same over each of its triangles
flat out vec4 vSurface;

void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uTiling;
  vShadow = uShadowMatrix * world;
  vColor = aColor;
  vSurface = aSurface;
  gl_Position = uViewProjection * world;
}
