#pragma once

#include <epoxy/gl.h>

#include "platform/engine/Math.h"

namespace eng {

/// The sun's depth picture of the ground around the viewer, for cheap shadows: an orthographic view
/// along the sunlight covering a square of the world in front of the camera.
class ShadowMap {
 public:
  explicit ShadowMap(int size = 1024);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  /// Aims the sun's view at the part of the world the camera sees nearest.
  void Aim(const Vec3& sunDirection, const Vec3& cameraPosition, const Vec3& cameraForward);
  /// Binds the map for drawing, cleared.
  void Bind();
  /// World to the map's clip space.
  const Mat4& LightViewProj() const { return lightViewProj_; }
  GLuint Texture() const { return depth_; }
  int Size() const { return size_; }

 private:
  int size_;
  float halfExtent_ = 45;
  GLuint framebuffer_ = 0, depth_ = 0;
  Mat4 lightViewProj_{1};
};

}  // namespace eng
