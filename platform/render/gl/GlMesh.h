#pragma once

#include <epoxy/gl.h>

#include <vector>

#include "platform/render/gl/MeshData.h"
#include "platform/render/gl/MeshInstance.h"

namespace eng {

/// A primitive on the GPU, drawn many times in one call: one MeshInstance per copy.
class GlMesh {
 public:
  /// Uploads the triangles; per-instance attributes come from `instanceBuffer`.
  GlMesh(const MeshData& data, GLuint instanceBuffer);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  /// Draws every instance; the instance buffer is filled here. Returns the number of draw calls.
  int Draw(const std::vector<MeshInstance>& instances) const;
  /// Whether faces turned away can be skipped.
  bool Closed() const { return closed_; }

 private:
  GLuint vao_ = 0, vertices_ = 0, indices_ = 0, instanceBuffer_ = 0;
  GLsizei indexCount_ = 0;
  bool closed_ = true;
};

}  // namespace eng
