#include "platform/render/gl/QuadBatch.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/gl/Shaders.h"

namespace eng {
namespace {

const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

QuadBatch::QuadBatch() {
  const char* defines[] = {"#define PLAIN\n", "#define SAMPLED\n", ""};
  const char* names[] = {"plain quad", "sampled quad", "tinted quad"};
  ready_ = true;
  for (size_t i = 0; i < std::size(programs_); ++i) {
    programs_[i] = GlProgram::Build(names[i], shaders::kQuadVertex, std::string(defines[i]) + shaders::kQuadFragment);
    ready_ = ready_ && programs_[i];
  }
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

void QuadBatch::Begin(const Mat4& projection, DrawStats& stats, Blend blend) {
  stats_ = &stats;
  projection_ = projection;
  blend_ = blend;
  vertices_.clear();
  runs_.clear();
}

void QuadBatch::Discard() {
  vertices_.clear();
  runs_.clear();
}

QuadBatch::Shading QuadBatch::ShadingOf(GLuint texture, const glm::vec4& color, float grey) {
  if (texture == kPlain) return Shading::Plain;
  return color == glm::vec4(1) && grey <= 0 ? Shading::Sampled : Shading::Tinted;
}

// A run on one texture takes the most general shading of its triangles (a white, opaque tint
// changes nothing, nor does grey at 0), so the shadings cost no extra draw calls.
void QuadBatch::Use(GLuint texture, Shading shading, GLsizei vertices) {
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, shading, true, static_cast<GLint>(vertices_.size()), 0});
  Run& run = runs_.back();
  run.shading = std::max(run.shading, shading);
  run.count += vertices;
}

// The colour is premultiplied by its alpha. A plain colour in grey is worked out here, so that it too
// is drawn by the plain shader, and its red, green and blue are put a quarter of a step above the
// 8-bit level they round to: llvmpipe's fast path truncates where its general path rounds, and so
// both show the same level.
void QuadBatch::Push(const Vertex& vertex, Shading shading) {
  vertices_.push_back(vertex);
  runs_.back().opaque = runs_.back().opaque && shading == Shading::Plain && vertex.color.a >= 1;
  glm::vec4& c = vertices_.back().color;
  glm::vec3 rgb(c);
  if (shading == Shading::Plain && vertex.grey > 0)
    rgb = glm::mix(rgb, glm::vec3(glm::dot(rgb, glm::vec3(0.299f, 0.587f, 0.114f)) * 0.7f), vertex.grey);
  rgb *= glm::clamp(c.a, 0.0f, 1.0f);
  if (shading == Shading::Plain)
    rgb = glm::min((glm::round(glm::clamp(rgb, 0.0f, 1.0f) * 255.0f) + 0.25f) / 255.0f, glm::vec3(1));
  c = glm::vec4(rgb, c.a);
}

void QuadBatch::Flush() {
  if (vertices_.empty() || !ready_) {
    Discard();
    return;
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // A run of opaque fills is drawn without blending: exact, and cheaper (llvmpipe's fast path blends
  // an opaque colour a level off here and there).
  const bool blending = glIsEnabled(GL_BLEND);
  if (blending) glBlendFunc(GL_ONE, blend_ == Blend::Add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  GlProgram* current = nullptr;
  for (const Run& run : runs_) {
    if (blending && run.opaque) glDisable(GL_BLEND);
    GlProgram* program = programs_[static_cast<size_t>(run.shading)].get();
    if (program != current) {
      current = program;
      program->Use();
      glUniformMatrix4fv(program->Uniform("uProjection"), 1, GL_FALSE, glm::value_ptr(projection_));
      if (run.shading != Shading::Plain) glUniform1i(program->Uniform("uTexture"), 0);
    }
    if (run.texture != kPlain) glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawArrays(GL_TRIANGLES, run.first, run.count);
    if (blending && run.opaque) glEnable(GL_BLEND);
    if (stats_) ++stats_->drawCalls;
  }
  glBindVertexArray(0);
  Discard();
}

void QuadBatch::Quad(GLuint texture, const Vec3 (&corners)[4], const Vec2 (&uvs)[4], const glm::vec4& color,
                     float grey) {
  const Shading shading = ShadingOf(texture, color, grey);
  Use(texture, shading, 6);
  for (int i : {0, 1, 2, 0, 2, 3}) Push({corners[i], uvs[i], color, grey}, shading);
}

void QuadBatch::Rect(GLuint texture, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const glm::vec4& color, float grey) {
  const Vec3 corners[4] = {{min.x, min.y, 0}, {max.x, min.y, 0}, {max.x, max.y, 0}, {min.x, max.y, 0}};
  const Vec2 uvs[4] = {{uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}, {uvMin.x, uvMax.y}};
  Quad(texture, corners, uvs, color, grey);
}

void QuadBatch::Triangle(GLuint texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  // A fan's triangles share their colour: the first corner's decides the shading.
  const Shading shading = ShadingOf(texture, a.color, a.grey);
  Use(texture, shading, 3);
  for (const Vertex* v : {&a, &b, &c}) Push(*v, shading);
}

}  // namespace eng
