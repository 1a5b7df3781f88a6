#pragma once

#include "platform/render/gl/MeshData.h"

namespace eng {

/// Builds the unit primitives the mesh renderers draw, centred on the origin. A mesh renderer's size
/// scales them: box, sphere and cylinder fit a 1 × 1 × 1 cube, the plane is 1 × 1 on the XZ plane
/// facing up. The capsule keeps round ends under scaling, so it is built per height-to-width ratio.
class MeshBuilder {
 public:
  /// A cube from -0.5 to 0.5 with flat faces.
  static MeshData Box();
  /// A sphere of radius 0.5.
  static MeshData Sphere(int slices = 14, int stacks = 9);
  /// A cylinder of radius 0.5 and height 1 along y, with caps.
  static MeshData Cylinder(int slices = 14);
  /// A capsule of radius 0.5 and total height `height` (at least 1) along y.
  static MeshData Capsule(float height, int slices = 12, int stacks = 8);
  /// A square from -0.5 to 0.5 on the XZ plane, facing +y; open, so seen from both sides.
  static MeshData Plane();
  /// A unit sphere seen from inside, with rows close together near the horizon where the sky's
  /// colours change fastest.
  static MeshData SkyDome(int slices = 24);
};

}  // namespace eng
