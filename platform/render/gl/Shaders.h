#pragma once

// GLSL sources of the renderer, in the subset that compiles both as GLSL 3.30 core and as
// GLSL ES 3.00 (GlProgram puts the version line in front). Attribute locations match GlMesh and
// QuadBatch.

namespace eng::shaders {

// Lit primitives, one instance per mesh renderer: model matrix, normal matrix and colour per instance.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec3 aNormal0;
layout(location = 7) in vec3 aNormal1;
layout(location = 8) in vec3 aNormal2;
layout(location = 9) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
  vColor = aColor;
  vLight = uLightViewProj * world;
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
uniform vec3 uSunDirection;   // the way the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uShadows;
uniform vec2 uShadowTexel;
uniform sampler2DShadow uShadowMap;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
layout(location = 0) out vec4 fragColor;

float SunVisibility(vec3 normal) {
  if (uShadows == 0) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  float slope = 1.0 - abs(dot(normal, uSunDirection));
  float depth = p.z - (0.0008 + 0.002 * slope);
  float lit = 0.0;
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, depth));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, depth));
  return lit * 0.25;
}

void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;  // planes are seen from both sides
  // Sky light from above, bounce light from the ground, and less of both at the foot of walls.
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  float foot = mix(0.55, 1.0, smoothstep(0.0, 1.4, vWorld.y));
  ambient *= mix(foot, 1.0, max(n.y, 0.0));
  float sun = max(dot(n, -uSunDirection), 0.0);
  vec3 light = ambient + uSunColor * sun * (sun > 0.0 ? SunVisibility(n) : 1.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPositionRange[i].xyz - vWorld;
    float d = length(toLight);
    float reach = clamp(1.0 - d / uPointPositionRange[i].w, 0.0, 1.0);
    light += uPointColor[i] * max(dot(n, toLight / max(d, 0.0001)), 0.0) * reach * reach;
  }
  vec3 color = vColor.rgb * light;
  float fog = 1.0 - exp(-length(vWorld - uCameraPosition) * uFogDensity);
  fragColor = vec4(mix(color, uFogColor, fog), vColor.a);
}
)";

// Depth only, from the sun.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The sky behind everything: a gradient from the horizon up, the ground's haze below it and a sun glow.
inline constexpr const char* kSkyVertex = R"(
out vec2 vClip;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vClip = corner * 2.0 - 1.0;
  gl_Position = vec4(vClip, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec2 vClip;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vClip, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
  vec3 color = dir.y >= 0.0 ? mix(uHorizon, uZenith, sqrt(dir.y)) : mix(uHorizon, uGround, smoothstep(0.0, 0.06, -dir.y));
  float glow = max(dot(dir, -uSunDirection), 0.0);
  color += uSunColor * (pow(glow, 600.0) * 0.8 + pow(glow, 12.0) * 0.12);
  fragColor = vec4(color, 1.0);
}
)";

// Textured, tinted quads: the interface, sprites in the world, text.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aGrey;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
out float vGrey;
void main() {
  vUv = aUv;
  vColor = aColor;
  vGrey = aGrey;
  gl_Position = uProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 vUv;
in vec4 vColor;
in float vGrey;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 c = texture(uTexture, vUv) * vColor;
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(luma * 0.7), vGrey);
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

}  // namespace eng::shaders
