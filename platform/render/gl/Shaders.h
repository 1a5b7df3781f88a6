#pragma once

// GLSL sources of the renderer, in the subset that compiles both as GLSL 3.30 core and as
// GLSL ES 3.00 (GlProgram puts the version line in front). Attribute locations match GlMesh and
// QuadBatch.

namespace eng::shaders {

// Lit primitives, one instance per mesh renderer: model matrix, normal matrix and colour per instance.
// Light is worked out per vertex (the primitives are flat-faced and low in corners, and a software
// rasteriser pays for every instruction per pixel); only the sun's shadow is looked up per pixel.
// Built two ways: SHADOWS looks the sun's shadow up in its map (whose outermost texels are kept
// clear, so a look-up beyond the map reads as lit and needs no bounds test), and without it the
// sun's light is added per vertex and nothing is looked up.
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
uniform vec3 uSunDirection;   // the way the sunlight travels
uniform vec3 uSunColor;
uniform vec3 uFillDirection;  // a second, shadowless directional light
uniform vec3 uFillColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform int uPointCount;
uniform vec4 uPointPositionRange[4];
uniform vec3 uPointColor[4];
out vec4 vBase;     // colour under sky light and lamps, faded into the fog; alpha
#if defined(SHADOWS)
out vec3 vSun;      // what the sun adds where it is not shadowed
out vec3 vLight;    // position in the shadow map, 0..1, depth less the bias
#endif
void main() {
  vec4 world = mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  // Sky light from above, bounce light from the ground, and less of both at the foot of walls.
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  ambient *= mix(mix(0.6, 1.0, smoothstep(0.0, 1.4, world.y)), 1.0, max(n.y, 0.0));
  vec3 lamps = uFillColor * max(dot(n, -uFillDirection), 0.0);
  for (int i = 0; i < 4; ++i) {
    if (i >= uPointCount) break;
    vec3 toLight = uPointPositionRange[i].xyz - world.xyz;
    float d = length(toLight);
    float reach = clamp(1.0 - d / uPointPositionRange[i].w, 0.0, 1.0);
    lamps += uPointColor[i] * max(dot(n, toLight / max(d, 0.0001)), 0.0) * reach * reach;
  }
  float fog = 1.0 - exp(-length(world.xyz - uCameraPosition) * uFogDensity);
  vec3 base = mix(aColor.rgb * (ambient + lamps), uFogColor, fog);
  vec3 sun = aColor.rgb * uSunColor * max(dot(n, -uSunDirection), 0.0) * (1.0 - fog);
#if defined(SHADOWS)
  vBase = vec4(base, aColor.a);
  vSun = sun;
  vec4 light = uLightViewProj * world;
  vLight = light.xyz / light.w * 0.5 + 0.5 - vec3(0.0, 0.0, 0.0015);
#else
  vBase = vec4(base + sun, aColor.a);
#endif
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec4 vBase;
#if defined(SHADOWS)
in vec3 vSun;
in vec3 vLight;
uniform sampler2DShadow uShadowMap;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#if defined(SHADOWS)
  // One filtered look-up: the sampler compares the four nearest texels and blends them.
  fragColor = vec4(vBase.rgb + vSun * texture(uShadowMap, vLight), vBase.a);
#else
  fragColor = vBase;
#endif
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

// The sky behind everything: a dome round the camera, coloured per corner from the horizon up and
// into the ground's haze below it, put at the far plane so that no clip plane cuts it. It is drawn
// before the shapes, which cover it; the sun's glow is a sprite drawn after them.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aPosition;  // a direction from the camera
uniform mat4 uViewProj;
uniform vec3 uCameraPosition;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec3 vColor;
void main() {
  float up = clamp(aPosition.y * 2.5, 0.0, 1.0);  // the zenith's colour from about 25 degrees up
  vColor = aPosition.y >= 0.0 ? mix(uHorizon, uZenith, up * (2.0 - up))
                              : mix(uHorizon, uGround, clamp(-aPosition.y * 16.0, 0.0, 1.0));
  vec4 clip = uViewProj * vec4(uCameraPosition + aPosition, 1.0);
  gl_Position = vec4(clip.xy, clip.w * 0.99999, clip.w);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Textured, tinted quads: the interface, sprites in the world, text. Built three ways (QuadBatch's
// shadings): PLAIN the colour alone (solid fills), SAMPLED the texture alone (a white, opaque tint),
// and neither: the texture times the colour, in grey by vGrey. The first two are shapes llvmpipe fills
// on its fast ("linear") path. The tinted one keeps its grey mix even at 0 so that it stays off that
// path: Mesa 22.3's linear path draws a plain texture-times-colour shader wrongly (whole runs of the
// level's interface vanish), into a picture without a depth buffer as the frame is.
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
#if defined(PLAIN)
  fragColor = vColor;
#elif defined(SAMPLED)
  fragColor = texture(uTexture, vUv);
#else
  vec4 c = texture(uTexture, vUv) * vColor;
  float luma = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  c.rgb = mix(c.rgb, vec3(luma * 0.7), vGrey);
  fragColor = c;
#endif
}
)";

// A picture copied over the whole target: two triangles of a rectangle, from the vertex numbers
// 0 to 5 (a software rasteriser copies a rectangle faster than the part of a larger triangle). The
// corners go round the rectangle, 0 1 2 then 0 2 3, as the interface's quads do: llvmpipe fills a
// rectangle given that way with about a fifth fewer instructions than one given as a strip.
inline constexpr const char* kCopyVertex = R"(
out vec2 vUv;
void main() {
  int corner = gl_VertexID < 3 ? gl_VertexID : (gl_VertexID == 3 ? 0 : gl_VertexID - 2);
  vec2 at = vec2(corner == 1 || corner == 2 ? 1.0 : 0.0, corner >= 2 ? 1.0 : 0.0);
  vUv = at;
  gl_Position = vec4(at * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kCopyFragment = R"(
in vec2 vUv;
uniform sampler2D uPicture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

}  // namespace eng::shaders
