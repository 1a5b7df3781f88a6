#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/gl/MeshInstance.h"

namespace eng {

class GlMesh;

/// Everything one camera's picture is made of, gathered before anything is drawn (SceneRenderer::View):
/// two equal views draw the same picture, so a render texture whose view is the one it was last drawn
/// with keeps its picture.
struct CameraView {
  struct Lighting {
    Vec3 sunDirection{0}, sunColor{0}, fillDirection{0}, fillColor{0};
    Vec3 skyAmbient{0}, groundAmbient{0}, fogColor{0};
    float fogDensity = 0;
    int pointCount = 0;
    glm::vec4 pointPositionRange[4] = {};
    Vec3 pointColor[4] = {};
    bool shadows = false;
    Mat4 lightViewProj{1};
    long shadowPicture = 0;  // which drawing of the shadow map it looks up
    bool operator==(const Lighting&) const = default;
  };
  struct Quad {
    GLuint texture = 0;
    Vec3 corners[4];
    Vec2 uvs[4];
    glm::vec4 color{1};
    bool operator==(const Quad&) const = default;
  };
  struct Batch {
    const GlMesh* mesh = nullptr;
    std::vector<MeshInstance> instances;
    bool operator==(const Batch&) const = default;
  };

  Mat4 viewProj{1};
  Vec3 eye{0};
  glm::vec4 clearColor{0};
  float farClip = 0;
  bool orthographic = false;
  bool clear = false;
  Lighting lighting;
  std::vector<Batch> opaque;      // one instanced draw each, in order: nearest first, the ground last
  std::vector<Batch> seeThrough;  // one instance each, farthest first
  std::vector<Quad> sprites;      // sprites and images in the world, in drawing order
  bool operator==(const CameraView&) const = default;
};

}  // namespace eng
