#include "platform/render/gl/QuadBatch.h"

#include <cstddef>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/Shaders.h"

namespace eng {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

QuadBatch::QuadBatch() : program_(GlProgram::Build("quad", shaders::kQuadVertex, shaders::kQuadFragment)) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, grey)));
  glBindVertexArray(0);
}

QuadBatch::~QuadBatch() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &buffer_);
}

void QuadBatch::Begin(const Mat4& projection, DrawStats& stats) {
  stats_ = &stats;
  vertices_.clear();
  texture_ = 0;
  if (!program_) return;
  program_->Use();
  glUniformMatrix4fv(program_->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(program_->Uniform("uTexture"), 0);
}

void QuadBatch::Use(GLuint texture) {
  if (texture != texture_) Flush();
  texture_ = texture;
}

void QuadBatch::Flush() {
  if (vertices_.empty() || !program_) {
    vertices_.clear();
    return;
  }
  program_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  if (stats_) ++stats_->drawCalls;
  vertices_.clear();
}

void QuadBatch::Quad(GLuint texture, const Vec3 (&corners)[4], const Vec2 (&uvs)[4], const glm::vec4& color,
                     float grey) {
  Use(texture);
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], uvs[i], color, grey});
}

void QuadBatch::Rect(GLuint texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const glm::vec4& color, float grey) {
  const Vec3 corners[4] = {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
  const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  Quad(texture, corners, uvs, color, grey);
}

void QuadBatch::Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  Use(texture);
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

}  // namespace eng
