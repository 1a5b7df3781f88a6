#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/DrawStats.h"
#include "platform/render/gl/GlMesh.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/ShadowMap.h"
#include "platform/render/gl/SpriteLibrary.h"

namespace eng {

class Camera;
class Engine;
class Image;
class MeshRenderer;
class SpriteRenderer;

/// Draws the world as cameras see it: a sky gradient over the ground's haze, lit coloured primitives
/// with the sun's shadow and a little darkening at the foot of walls, distance fog, and sprites in the
/// world. Each camera shows only the layers of its culling mask. The first directional light is the
/// sun and casts shadows; a second one fills in without shadows. Shapes on the "Ground" layer take
/// shadows but cast none (the ground is under everything). An Image outside any canvas (an enemy's
/// health bar) is a small camera-facing bar at its object's position, cut by its fill amount.
class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Whether every program built.
  bool Ready() const;
  /// Gathers the frame's mesh renderers, sprite renderers and lights.
  void BeginFrame(const Engine& engine);
  /// Draws the sun's shadow map around what `camera` looks at; until the next call, cameras use it.
  /// A map of the same casters from the same square is kept rather than drawn again.
  void DrawShadows(const Camera& camera, DrawStats& stats);
  /// Whether a shadow map has been drawn (and is in use).
  bool HasShadows() const { return shadowsDrawn_; }
  /// What `camera` sees for a target of `size` pixels, gathered for drawing. `clear` fills the target
  /// with the camera's background first; otherwise only depth is cleared and the camera draws on top.
  CameraView View(const Camera& camera, Vec2 size, bool clear, SpriteLibrary& sprites) const;
  /// Draws a view into the bound target.
  void Draw(const CameraView& view, QuadBatch& batch, SpriteLibrary& sprites, DrawStats& stats);
  /// Draws what `camera` sees into the bound target of `size` pixels (View, then Draw).
  void DrawCamera(const Camera& camera, Vec2 size, bool clear, QuadBatch& batch, SpriteLibrary& sprites,
                  DrawStats& stats);

  /// View and projection of a camera for a target of `size` pixels (the engine's axes: x right, y up,
  /// z forward).
  static Mat4 ViewProjection(const Camera& camera, Vec2 size);

 private:
  struct Item {
    const GlMesh* mesh = nullptr;
    const GlMesh* coarse = nullptr;  // the same shape with fewer corners, for when it is small on screen
    const GlMesh* MeshAt(float pixelsPerMetre) const;
    MeshInstance instance;
    Vec3 centre{0};
    float radius = 0;
    int layer = 0;
    bool castShadows = true;
    bool ground = false;  // on the "Ground" layer: behind everything, drawn last
  };
  struct Sun {
    Vec3 direction{-0.35f, -0.85f, 0.4f};
    Vec3 color{0.85f, 0.82f, 0.75f};
  };
  struct Fill {
    Vec3 direction{0, -1, 0};
    Vec3 color{0};
  };
  struct PointLight {
    Vec3 position{0};
    Vec3 color{1};  // colour × intensity
    float range = 10;
  };

  struct Shapes {
    const GlMesh* fine;
    const GlMesh* coarse;
  };
  struct Capsules {
    std::unique_ptr<GlMesh> fine, coarse;
  };
  Shapes MeshFor(const MeshRenderer& renderer, Vec3& scale);
  static float PixelsPerMetre(const Mat4& viewProj, float height, bool flat, float distance);
  CameraView::Lighting Lighting(const Camera& camera) const;
  GlProgram& UseLighting(const CameraView& view);  // the mesh program for the view, set up
  void DrawSky(const CameraView& view, DrawStats& stats);
  void DrawSunGlow(const CameraView& view, QuadBatch& batch, SpriteLibrary& sprites, DrawStats& stats);
  void AddSprites(const Camera& camera, CameraView& view, SpriteLibrary& sprites) const;
  void AddWorldImages(const Camera& camera, CameraView& view, SpriteLibrary& sprites) const;
  bool SameShadows(const std::map<const GlMesh*, std::vector<MeshInstance>>& casters) const;

  std::unique_ptr<GlProgram> mesh_, meshUnshadowed_, shadow_, sky_;  // mesh_ looks up the sun's shadow
  GLuint instanceBuffer_ = 0;
  std::unique_ptr<GlMesh> box_, sphere_, coarseSphere_, cylinder_, coarseCylinder_, plane_, skyDome_;
  std::map<int, Capsules> capsules_;  // by height-to-width ratio in twentieths
  std::unique_ptr<ShadowMap> shadowMap_;

  std::vector<Item> items_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<const Image*> worldImages_;
  Sun sun_;
  Fill fill_;
  std::vector<PointLight> pointLights_;
  bool shadowsDrawn_ = false;
  // What the shadow map holds: the casters by mesh and the sun's view they were drawn from.
  std::map<const GlMesh*, std::vector<MeshInstance>> shadowCasters_;
  Mat4 shadowView_{0};
  long shadowPictures_ = 0;  // how many times the map has been drawn
};

}  // namespace eng
