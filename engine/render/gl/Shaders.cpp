// Shader texts; one lit model (ambient plus one directional light, Lambert, per vertex) shared by every mesh.
#include "engine/render/gl/Shaders.h"

namespace Engine::Shaders {

// Lit per vertex: the meshes are flat-shaded low-poly ones, whose faces have one normal at
// every corner, so the light is the same as per pixel and the fragments only blend colours.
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
uniform float uLit;
uniform vec3 uTowardLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  // a scaled and rotated normal: rotation times the inverse scale (columns hold rotation x scale)
  mat3 linear = mat3(model);
  vec3 scale2 = vec3(dot(linear[0], linear[0]), dot(linear[1], linear[1]), dot(linear[2], linear[2]));
  vec3 normal = linear * (aNormal / max(scale2, vec3(1e-8)));
  normal *= inversesqrt(max(dot(normal, normal), 1e-16));
  float facing = max(dot(normal, uTowardLight), 0.0);
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * facing, uLit);
  vec4 base = aColor * aTint;
  vColor = vec4(base.rgb * light, base.a);
  vUv = aUv;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uMainTex;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uMainTex, vUv) * vColor;
}
)";

// materials without an image: no texture read at all
const char* const kMeshPlainFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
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
in highp vec2 vUv;  // atlases run to 1024 texels and more: a half float is not enough
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 texel = texture(uTexture, vUv);
  vec4 sampled = mix(texel, vec4(1.0, 1.0, 1.0, texel.r), uAlphaOnly);
  fragColor = sampled * vColor;
  if (fragColor.a <= 0.002) discard;
}
)";

// A glyph atlas' coverage nudged eight ways round about (uRim apart, in texture coordinates),
// composed as the eight layers blended one over another would be: a rim in one pass.
const char* const kQuadRimFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform highp vec2 uRim;
in highp vec2 vUv;  // atlases run to 1024 texels and more: a half float is not enough
in vec4 vColor;
out vec4 fragColor;
const vec2 kAround[8] = vec2[8](vec2(1.0, 0.0), vec2(0.70710678, 0.70710678), vec2(0.0, 1.0),
                                vec2(-0.70710678, 0.70710678), vec2(-1.0, 0.0), vec2(-0.70710678, -0.70710678),
                                vec2(0.0, -1.0), vec2(0.70710678, -0.70710678));
void main() {
  float clear = 1.0;
  for (int k = 0; k < 8; ++k) {
    highp vec2 at = vUv - kAround[k] * uRim;
    vec2 inside = step(vec2(0.0), at) * step(at, vec2(1.0));  // no edge texels smeared outwards
    clear *= 1.0 - texture(uTexture, at).r * inside.x * inside.y * vColor.a;
  }
  fragColor = vec4(vColor.rgb, 1.0 - clear);
  if (fragColor.a <= 0.002) discard;
}
)";

}  // namespace Engine::Shaders
