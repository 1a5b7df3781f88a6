/*
 * Uploads a mesh's vertices and indices once into static buffers and draws many copies of it with
 * a single instanced call. The constructor records the whole attribute layout in a vertex array
 * object, so Draw only has to refill the instance buffer and bind that object. The instance buffer
 * is borrowed: the destructor leaves it alone, and it has to outlive the mesh.
 */
#include "platform/render/gl/GlMesh.h"

#include <cstddef>

namespace eng {
namespace {

// With a buffer bound, glVertexAttribPointer reads its pointer argument as a byte offset into that
// buffer.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GlMesh::GlMesh(const MeshData& data, GLuint instanceBuffer)
    : instanceBuffer_(instanceBuffer), indexCount_(static_cast<GLsizei>(data.indices.size())), closed_(data.closed) {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);

  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(MeshData::Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshData::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshData::Vertex, normal)));

  glGenBuffers(1, &indices_);
  // The vertex array object remembers this index buffer binding, so it must stay bound until the
  // object itself is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);

  // Per instance: four columns of the model matrix (2-5), three of the normal matrix (6-8), colour (9).
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  constexpr GLsizei istride = sizeof(MeshInstance);
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(2 + i);
    // A matrix takes one location per column: for i = 2 this is location 4, 32 bytes into the
    // model matrix. The call also captures the buffer bound at this moment, hence the bind of the
    // instance buffer before it.
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, istride,
                          Offset(offsetof(MeshInstance, model) + i * sizeof(glm::vec4)));
    // Divisor 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(2 + i, 1);
  }
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(6 + i);
    glVertexAttribPointer(6 + i, 3, GL_FLOAT, GL_FALSE, istride,
                          Offset(offsetof(MeshInstance, normal) + i * sizeof(glm::vec3)));
    glVertexAttribDivisor(6 + i, 1);
  }
  glEnableVertexAttribArray(9);
  glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, istride, Offset(offsetof(MeshInstance, color)));
  glVertexAttribDivisor(9, 1);
  glBindVertexArray(0);
}

GlMesh::~GlMesh() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vertices_);
  glDeleteBuffers(1, &indices_);
}

int GlMesh::Draw(const std::vector<MeshInstance>& instances) const {
  if (instances.empty()) return 0;
  // Refilling keeps the buffer's name, so the pointers recorded in the constructor stay valid.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // a fresh store: no wait on the last draw
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  glBindVertexArray(vao_);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  return 1;
}

}  // namespace eng
