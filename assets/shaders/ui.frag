in vec2 vUv;
in vec4 vColor;
in float vMode;

uniform sampler2D uPicture;
uniform sampler2D uGlyphs;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = vColor;
  if (vMode > 1.5) c.a *= texture(uGlyphs, vUv).r;
  else if (vMode > 0.5) c *= texture(uPicture, vUv);
  fragColor = c;
}
