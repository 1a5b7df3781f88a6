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
/// order, one call per run of triangles on the same texture. Texture kPlain draws the colour alone,
/// with no texture look-up (solid fills).
class QuadBatch {
 public:
  static constexpr GLuint kPlain = 0;

  struct Vertex {
    Vec3 position;
    Vec2 uv;
    glm::vec4 color;
    float grey = 0;  // 1 draws the colours as shades of grey (a locked tile)
  };

  QuadBatch();
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  /// Whether the program built.
  bool Ready() const { return program_ != nullptr; }
  /// Starts a run of drawing with a projection; draw calls are counted in `stats`.
  void Begin(const Mat4& projection, DrawStats& stats);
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
    GLint first;
    GLsizei count;
  };

  void Use(GLuint texture, GLsizei vertices);

  std::unique_ptr<GlProgram> program_, plain_;
  GLuint vao_ = 0, buffer_ = 0;
  Mat4 projection_{1};
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  DrawStats* stats_ = nullptr;
};

}  // namespace eng
