// Depth from the sun, for the shadow map.
layout(location = 0) in vec3 aPosition;

uniform mat4 uLightModel;  // the light's view-projection times the model

void main() {
  gl_Position = uLightModel * vec4(aPosition, 1.0);
}
