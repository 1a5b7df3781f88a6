#include "platform/render/gl/QuadBatch.h"

#include <cstddef>
#include <string>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/Shaders.h"

namespace eng {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

QuadBatch::QuadBatch()
    : program_(GlProgram::Build("quad", shaders::kQuadVertex, shaders::kQuadFragment)),
      plain_(GlProgram::Build("plain quad", shaders::kQuadVertex, std::string("#define PLAIN\n") + shaders::kQuadFragment)) {
  if (!plain_) program_.reset();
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
  projection_ = projection;
  vertices_.clear();
  runs_.clear();
}

void QuadBatch::Discard() {
  vertices_.clear();
  runs_.clear();
}

void QuadBatch::Use(GLuint texture, GLsizei vertices) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<GLint>(vertices_.size()), 0});
  runs_.back().count += vertices;
}

void QuadBatch::Flush() {
  if (vertices_.empty() || !program_) {
    Discard();
    return;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  GlProgram* current = nullptr;
  for (const Run& run : runs_) {
    GlProgram* program = run.texture == kPlain ? plain_.get() : program_.get();
    if (program != current) {
      current = program;
      program->Use();
      glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection_));
      if (program == program_.get()) glUniform1i(program->Uniform("uTexture"), 0);
    }
    if (run.texture != kPlain) glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    if (stats_) ++stats_->drawCalls;
  }
  glBindVertexArray(0);
  Discard();
}

void QuadBatch::Quad(GLuint texture, const Vec3 (&corners)[4], const Vec2 (&uvs)[4], const glm::vec4& color,
                     float grey) {
  Use(texture, 6);
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({corners[i], uvs[i], color, grey});
}

void QuadBatch::Rect(GLuint texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const glm::vec4& color, float grey) {
  const Vec3 corners[4] = {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
  const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  Quad(texture, corners, uvs, color, grey);
}

void QuadBatch::Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  Use(texture, 3);
  vertices_.push_back(a);
  vertices_.push_back(b);
  vertices_.push_back(c);
}

}  // namespace eng
