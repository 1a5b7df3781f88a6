#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/gl/DrawStats.h"
#include "platform/render/gl/GlProgram.h"

namespace eng {

/// Collects textured, tinted triangles and draws them in as few calls as the textures allow: the
/// interface, text, sprites in the world. Points are in whatever space the projection expects.
/// Everything between Begin and Flush goes into one vertex buffer, uploaded once, and is drawn in
/// order, one call per run of triangles on the same texture. Each run gets the simplest shader that
/// draws all of its triangles (see Shading): llvmpipe fills a plain colour or a plain texture look-up
/// on its fast ("linear") path, at a third to a half of the instructions of its general path.
/// Colours are premultiplied by their alpha: textures are uploaded so (see PremultiplyAlpha), a tint
/// is multiplied here as it is added, and Flush blends with (ONE, ONE_MINUS_SRC_ALPHA), which llvmpipe
/// blends in fewer instructions than straight alpha; the picture is the same.
class QuadBatch {
 public:
  /// Texture kPlain draws the colour alone (solid fills).
  static constexpr GLuint kPlain = 0;

  /// What a triangle's shader does with its texture and colour, from the simplest to the most general.
  enum class Shading {
    Plain,    // the colour alone (texture kPlain; grey is worked out on the CPU)
    Sampled,  // the texture alone (a white, opaque colour, no grey)
    Tinted,   // the texture times the colour, in shades of grey where asked (a locked tile)
  };
  static Shading ShadingOf(GLuint texture, const glm::vec4& color, float grey);

  /// How Flush lays the triangles over the picture where blending is on.
  enum class Blend {
    Over,  // see-through over what is there
    Add,   // added to what is there (a glow)
  };

  struct Vertex {
    Vec3 position;
    Vec2 uv;
    glm::vec4 color;  // straight alpha, as callers give it; premultiplied as it is added
    float grey = 0;  // 1 draws the colours as shades of grey (a locked tile)
  };

  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  /// Whether the program built.
  bool Ready() const { return ready_; }
  /// Starts a run of drawing with a projection; draw calls are counted in `stats`.
  void Begin(const Mat4& projection, DrawStats& stats, Blend blend = Blend::Over);
  /// Draws what is pending, in the order it was added.
  void Flush();
  /// Forgets what is pending without drawing it (it would be hidden).
  void Discard();
  /// Adds a quad with corners in order round it (bottom-left, bottom-right, top-right, top-left).
  void Quad(GLuint texture, const Vec3 (&corners)[4], const Vec2 (&uvs)[4], const glm::vec4& color, float grey = 0);
  /// Adds an axis-aligned rectangle from `min` to `max` with texture coordinates `uvMin`..`uvMax`.
  void Rect(GLuint texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const glm::vec4& color, float grey = 0);
  /// Adds one triangle.
  void Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c);

 private:
  struct Run {
    GLuint texture;
    Shading shading;
    bool opaque;  // plain fills at alpha 1 only
    GLint first;
    GLsizei count;
  };

  void Use(GLuint texture, Shading shading, GLsizei vertices);
  void Push(const Vertex& vertex, Shading shading);

  std::unique_ptr<GlProgram> programs_[3];  // by Shading
  GLuint vao_ = 0, buffer_ = 0;
  Mat4 projection_{1};
  Blend blend_ = Blend::Over;
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  DrawStats* stats_ = nullptr;
  bool ready_ = false;
};

}  // namespace eng
