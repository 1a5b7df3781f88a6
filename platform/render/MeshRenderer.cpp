/*
 * Keeps the shape as a word and looks it up in kShapes whenever Shape() is called. An unknown word
 * still draws, as a box, and OnCreate logs it with the object's path.
 */
#include "platform/render/MeshRenderer.h"

#include <array>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace eng {
namespace {

// The single table behind both the parsing and the error check. A new MeshShape needs a row here
// and a larger array size, or its word is treated as unknown.
constexpr std::array<std::pair<std::string_view, MeshShape>, 5> kShapes = {{{"box", MeshShape::Box},
                                                                             {"sphere", MeshShape::Sphere},
                                                                             {"capsule", MeshShape::Capsule},
                                                                             {"cylinder", MeshShape::Cylinder},
                                                                             {"plane", MeshShape::Plane}}};

}  // namespace

REGISTER_COMPONENT(MeshRenderer, 0) {
  t.Field("shape", &MeshRenderer::shape);
  t.Field("size", &MeshRenderer::size);
  t.Field("color", &MeshRenderer::color);
  t.Field("castShadows", &MeshRenderer::castShadows);
}

// Compares whole words, case included: "box" gives Box, while "Box" and an empty name give
// nothing.
std::optional<MeshShape> MeshRenderer::ParseShape(std::string_view name) {
  for (const auto& [text, s] : kShapes)
    if (text == name) return s;
  return std::nullopt;
}

MeshShape MeshRenderer::Shape() const { return ParseShape(shape).value_or(MeshShape::Box); }

// Scene files store the shape as a word; a misspelt one is reported once, where it shows up.
void MeshRenderer::OnCreate() {
  if (!ParseShape(shape))
    Log::Error("MeshRenderer on \"" + Object().Path() + "\": unknown shape \"" + shape +
               "\" (box, sphere, capsule, cylinder or plane); drawn as a box");
}

}  // namespace eng
