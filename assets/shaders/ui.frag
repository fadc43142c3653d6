// Variants: GLYPHS (text coverage from the glyph atlas), PICTURES; plain rects need neither.
in vec2 vUv;
in vec4 vColor;
in float vMode;

uniform sampler2D uPicture;
uniform sampler2D uGlyphs;

layout(location = 0) out vec4 fragColor;

void main() {
  vec4 c = vColor;
#ifdef GLYPHS
  if (vMode > 1.5) c.a *= texture(uGlyphs, vUv).r;
#endif
#ifdef PICTURES
  if (vMode > 0.5 && vMode < 1.5) c *= texture(uPicture, vUv);
#endif
  fragColor = c;
}
