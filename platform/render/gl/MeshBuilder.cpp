#include "platform/render/gl/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;

void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (const Vec3& p : {a, b, c, d}) m.vertices.push_back({p, normal});
  // a b c d go round the face; keep the turn that makes the cross product point along the normal.
  const bool outward = glm::dot(glm::cross(b - a, c - a), normal) > 0;
  const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  const uint32_t reversed[6] = {0, 2, 1, 0, 3, 2};
  for (uint32_t i : outward ? order : reversed) m.indices.push_back(base + i);
}

// One ring of a surface of revolution around y: its radius and height, and its normal split into the
// part away from the axis and the part along y.
struct Row {
  float radius;
  float y;
  float normalRadial;
  float normalY;
};

// A surface of revolution: `rowAt(j)` gives ring j of `rows`, from the bottom up.
template <class RowAt>
void AddLathe(MeshData& m, int slices, int rows, RowAt rowAt) {
  const auto base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j < rows; ++j) {
    const Row r = rowAt(j);
    for (int i = 0; i <= slices; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
      const float cx = std::cos(a), sz = std::sin(a);
      const Vec3 normal(r.normalRadial * cx, r.normalY, r.normalRadial * sz);
      m.vertices.push_back({{r.radius * cx, r.y, r.radius * sz}, glm::normalize(normal)});
    }
  }
  const auto stride = static_cast<uint32_t>(slices + 1);
  for (int j = 0; j + 1 < rows; ++j)
    for (int i = 0; i < slices; ++i) {
      const uint32_t a = base + static_cast<uint32_t>(j) * stride + static_cast<uint32_t>(i);
      const uint32_t b = a + 1, c = a + stride, d = c + 1;
      // Rows go upwards and the angle runs from +x towards +z, so (c, b, a) turns outwards.
      for (uint32_t idx : {a, c, b, b, c, d}) m.indices.push_back(idx);
    }
}

void AddDisc(MeshData& m, int slices, float y, bool up) {
  const auto centre = static_cast<uint32_t>(m.vertices.size());
  const Vec3 normal(0, up ? 1 : -1, 0);
  m.vertices.push_back({{0, y, 0}, normal});
  for (int i = 0; i <= slices; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(slices);
    m.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, normal});
  }
  for (int i = 0; i < slices; ++i) {
    const uint32_t p = centre + 1 + static_cast<uint32_t>(i);
    if (up) {
      for (uint32_t idx : {centre, p + 1, p}) m.indices.push_back(idx);
    } else {
      for (uint32_t idx : {centre, p, p + 1}) m.indices.push_back(idx);
    }
  }
}

}  // namespace

MeshData MeshBuilder::Box() {
  MeshData m;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      Vec3 n(0), u(0), v(0);
      n[axis] = side;
      u[(axis + 1) % 3] = h;
      v[(axis + 2) % 3] = h;
      const Vec3 c = n * h;
      AddQuad(m, c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  return m;
}

MeshData MeshBuilder::Sphere(int slices, int stacks) {
  MeshData m;
  AddLathe(m, slices, stacks + 1, [&](int j) {
    const float phi = -kPi / 2 + kPi * static_cast<float>(j) / static_cast<float>(stacks);
    return Row{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi)};
  });
  return m;
}

MeshData MeshBuilder::Cylinder(int slices) {
  MeshData m;
  AddLathe(m, slices, 2, [](int j) { return Row{0.5f, j == 0 ? -0.5f : 0.5f, 1, 0}; });
  AddDisc(m, slices, 0.5f, true);
  AddDisc(m, slices, -0.5f, false);
  return m;
}

MeshData MeshBuilder::Capsule(float height, int slices, int stacks) {
  MeshData m;
  const float straight = std::max(height, 1.0f) / 2 - 0.5f;  // half the length of the straight part
  const int half = std::max(2, stacks / 2);
  // Bottom cap, then top cap: each row's latitude, the straight part joins the two equators.
  AddLathe(m, slices, 2 * (half + 1), [&](int j) {
    const bool top = j > half;
    const int k = top ? j - 1 : j;  // latitude step from the south pole, 0 .. 2 * half
    const float phi = -kPi / 2 + kPi * static_cast<float>(k) / static_cast<float>(2 * half);
    const float y = 0.5f * std::sin(phi) + (top ? straight : -straight);
    return Row{0.5f * std::cos(phi), y, std::cos(phi), std::sin(phi)};
  });
  return m;
}

MeshData MeshBuilder::Plane() {
  MeshData m;
  AddQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0});
  m.closed = false;
  return m;
}

MeshData MeshBuilder::SkyDome(int slices) {
  MeshData m;
  constexpr float kElevations[] = {-90, -20, -6, -3.4f, -1.5f, 0, 2, 5, 10, 18, 30, 48, 70, 90};
  constexpr int kRows = static_cast<int>(std::size(kElevations));
  AddLathe(m, slices, kRows, [&](int j) {
    const float phi = kElevations[j] * kPi / 180;
    return Row{std::cos(phi), std::sin(phi), -std::cos(phi), -std::sin(phi)};
  });
  m.closed = false;
  return m;
}

}  // namespace eng
