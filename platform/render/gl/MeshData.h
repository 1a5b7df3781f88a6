#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

/// Triangles of a primitive on the CPU: positions with outward normals, and indices whose corners
/// turn so that cross(b - a, c - a) points outwards.
struct MeshData {
  struct Vertex {
    Vec3 position;
    Vec3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  /// Whether the shape is closed, so that faces turned away can be skipped.
  bool closed = true;
};

}  // namespace eng
