// Shader texts; one lit model (ambient plus one directional light, Lambert) shared by every mesh.
#include "engine/render/gl/Shaders.h"

namespace Engine::Shaders {

const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec4 aTint;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // a scaled and rotated normal: rotation times the inverse scale (columns hold rotation x scale)
  mat3 linear = mat3(model);
  vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vNormal = linear * (aNormal / max(scale2, vec3(1e-8)));
  vUv = aUv;
  vColor = aColor * aTint;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uMainTex;
uniform float uLit;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 base = texture(uMainTex, vUv) * vColor;
  float facing = max(dot(normalize(vNormal), uTowardLight), 0.0);
  vec3 lit = base.rgb * (uAmbient + uLightColor * facing);
  fragColor = vec4(mix(base.rgb, lit, uLit), base.a);
}
)";

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

// alpha-only textures (glyph atlases) keep the colour and take their coverage as alpha
const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 sampled = mix(texel, vec4(1.0, 1.0, 1.0, texel.r), uAlphaOnly);
  fragColor = sampled * vColor;
  if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace Engine::Shaders
