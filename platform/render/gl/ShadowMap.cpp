/*
 * Keeps a depth-only texture seen from the sun, with the matrix that maps the world into it. Aim
 * works out the matrix without touching GL, and Bind makes the cleared texture the render target.
 * Casters have to be drawn with the same matrix that later look-ups use.
 */
#include "platform/render/gl/ShadowMap.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace eng {

ShadowMap::ShadowMap(int size) : size_(size) {
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison, as the mesh shader's sampler2DShadow
  // requires.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
}

void ShadowMap::Aim(const Vec3& sunDirection, const Vec3& cameraPosition, const Vec3& cameraForward) {
  // Centre the square ahead of the viewer on the ground plane, where shadows are seen most.
  Vec3 ahead(cameraForward.x, 0, cameraForward.z);
  // Looking straight up or down leaves no horizontal direction to normalise, so the focus stays at
  // the camera.
  if (glm::length(ahead) > 1e-4f) ahead = glm::normalize(ahead);
  const Vec3 focus = cameraPosition + ahead * (halfExtent_ * 0.6f);
  const Vec3 dir = glm::normalize(sunDirection);
  // An up vector parallel to the light would make lookAt degenerate.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const Mat4 view = glm::lookAt(focus - dir * 200.0f, focus, up);
  // Move the view by whole texels only, so shadow edges stay put while the camera moves.
  const float texel = 2 * halfExtent_ / static_cast<float>(size_);
  // The world origin must land on a whole texel: at size 1024 a texel is 90 / 1024 ≈ 0.0879, so an
  // origin.x of 10 is moved back by about 0.068.
  const glm::vec4 origin = view * glm::vec4(0, 0, 0, 1);
  const Vec3 snap(std::fmod(origin.x, texel), std::fmod(origin.y, texel), 0);
  const Mat4 snapped = glm::translate(Mat4(1), -snap) * view;
  const Mat4 proj = glm::ortho(-halfExtent_, halfExtent_, -halfExtent_, halfExtent_, 1.0f, 400.0f);
  lightViewProj_ = proj * snapped;
}

void ShadowMap::Bind() {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace eng
