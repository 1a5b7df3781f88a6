#include "platform/render/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/gl/MeshBuilder.h"
#include "platform/render/gl/Shaders.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutSpace.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

namespace eng {
namespace {

constexpr int kMaxPointLights = 4;
// Round shapes whose radius on screen is under kCoarseBelowPixels take a mesh of kCoarseSlices
// around: at that size the two outlines differ by under a pixel, and a software rasteriser works out
// every corner on the CPU.
constexpr int kCoarseSlices = 8;
constexpr float kCoarseBelowPixels = 10;
const Vec3 kGroundHaze(0.42f, 0.4f, 0.34f);
const Vec3 kGroundBounce(0.3f, 0.27f, 0.22f);
// An image in the world without a size of its own: a bar a metre wide.
const Vec2 kWorldImageSize(1.0f, 0.125f);

bool UnderCanvas(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->GetComponent<Canvas>()) return true;
  return false;
}

// The outermost image of a bar (its back), whose distance orders the bar's parts as one.
const SceneObject& BarRoot(const SceneObject& object) {
  const SceneObject* root = &object;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent())
    if (o->GetComponent<Image>()) root = o;
  return *root;
}

Vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// The six planes of a view's frustum, pointing inwards (x·n + d ≥ 0 inside).
struct Frustum {
  glm::vec4 planes[6];

  explicit Frustum(const Mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (auto& p : planes) p /= glm::length(Vec3(p));
  }
  bool Sees(const Vec3& centre, float radius) const {
    for (const auto& p : planes)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
};

}  // namespace

SceneRenderer::SceneRenderer()
    : mesh_(GlProgram::Build("mesh", std::string("#define SHADOWS\n") + shaders::kMeshVertex,
                             std::string("#define SHADOWS\n") + shaders::kMeshFragment)),
      meshUnshadowed_(GlProgram::Build("mesh unshadowed", shaders::kMeshVertex, shaders::kMeshFragment)),
      shadow_(GlProgram::Build("shadow", shaders::kShadowVertex, shaders::kShadowFragment)),
      sky_(GlProgram::Build("sky", shaders::kSkyVertex, shaders::kSkyFragment)) {
  glGenBuffers(1, &instanceBuffer_);
  box_ = std::make_unique<GlMesh>(MeshBuilder::Box(), instanceBuffer_);
  sphere_ = std::make_unique<GlMesh>(MeshBuilder::Sphere(), instanceBuffer_);
  coarseSphere_ = std::make_unique<GlMesh>(MeshBuilder::Sphere(kCoarseSlices, 5), instanceBuffer_);
  cylinder_ = std::make_unique<GlMesh>(MeshBuilder::Cylinder(), instanceBuffer_);
  coarseCylinder_ = std::make_unique<GlMesh>(MeshBuilder::Cylinder(kCoarseSlices), instanceBuffer_);
  plane_ = std::make_unique<GlMesh>(MeshBuilder::Plane(), instanceBuffer_);
  skyDome_ = std::make_unique<GlMesh>(MeshBuilder::SkyDome(), instanceBuffer_);
  shadowMap_ = std::make_unique<ShadowMap>();
}

SceneRenderer::~SceneRenderer() {
  capsules_.clear();
  box_.reset();
  sphere_.reset();
  coarseSphere_.reset();
  cylinder_.reset();
  coarseCylinder_.reset();
  plane_.reset();
  skyDome_.reset();
  glDeleteBuffers(1, &instanceBuffer_);
}

bool SceneRenderer::Ready() const { return mesh_ && meshUnshadowed_ && shadow_ && sky_; }

Mat4 SceneRenderer::ViewProjection(const Camera& camera, Vec2 size) {
  const Transform& t = camera.transform();
  const Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  // The engine looks along +z with y up and x right; GL looks along -z, hence the mirror.
  const Mat4 view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(world);
  const float aspect = size.y > 0 ? size.x / size.y : 1;
  const float nearClip = std::max(camera.nearClip, 0.001f);
  const float farClip = std::max(camera.farClip, nearClip + 0.01f);
  if (camera.orthographic) {
    const float h = camera.orthographicSize, w = h * aspect;
    return glm::ortho(-w, w, -h, h, nearClip, farClip) * view;
  }
  // The field of view is vertical on the layout's reference shape; a narrower screen (4:3, portrait)
  // keeps the reference's horizontal view and sees more above and below, so the weapon, the scope and
  // what the player aims at take the same share of the screen's width at every shape.
  const float referenceAspect = LayoutSpace::kReferenceWidth / LayoutSpace::kReferenceHeight;
  float fov = glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f));
  if (aspect < referenceAspect)
    fov = std::min(2 * std::atan(std::tan(fov / 2) * referenceAspect / aspect), glm::radians(179.0f));
  return glm::perspective(fov, aspect, nearClip, farClip) * view;
}

SceneRenderer::Shapes SceneRenderer::MeshFor(const MeshRenderer& renderer, Vec3& scale) {
  scale = renderer.size;
  switch (renderer.Shape()) {
    case MeshShape::Box:
      return {box_.get(), box_.get()};
    case MeshShape::Sphere:
      return {sphere_.get(), coarseSphere_.get()};
    case MeshShape::Cylinder:
      return {cylinder_.get(), coarseCylinder_.get()};
    case MeshShape::Plane:
      return {plane_.get(), plane_.get()};
    case MeshShape::Capsule: {
      // Width along x, height along y; the ends stay round, so the mesh has the height built in.
      const float width = std::max(std::abs(renderer.size.x), 1e-4f);
      const int key = std::clamp(static_cast<int>(std::lround(std::abs(renderer.size.y) / width * 20)), 20, 400);
      const float height = static_cast<float>(key) / 20;
      auto& mesh = capsules_[key];
      if (!mesh.fine) {
        mesh.fine = std::make_unique<GlMesh>(MeshBuilder::Capsule(height), instanceBuffer_);
        mesh.coarse = std::make_unique<GlMesh>(MeshBuilder::Capsule(height, kCoarseSlices, 4), instanceBuffer_);
      }
      scale = Vec3(renderer.size.x, renderer.size.x, renderer.size.z);
      return {mesh.fine.get(), mesh.coarse.get()};
    }
  }
  return {box_.get(), box_.get()};
}

// How many pixels of a target `height` pixels tall a metre is at `distance` (a perspective view) or
// anywhere (a flat one): the length of the view's vertical axis in clip space, halfway up the target.
float SceneRenderer::PixelsPerMetre(const Mat4& viewProj, float height, bool flat, float distance) {
  const float scale = glm::length(Vec3(viewProj[0][1], viewProj[1][1], viewProj[2][1])) * height * 0.5f;
  return flat ? scale : scale / std::max(distance, 0.01f);
}

const GlMesh* SceneRenderer::Item::MeshAt(float pixelsPerMetre) const {
  return radius * pixelsPerMetre < kCoarseBelowPixels ? coarse : mesh;
}

void SceneRenderer::BeginFrame(const Engine& engine) {
  items_.clear();
  sprites_.clear();
  pointLights_.clear();
  const int ground = engine.LayerFromName("Ground");
  for (const MeshRenderer* r : engine.FindComponents<MeshRenderer>()) {
    if (!r->Enabled() || r->color.a <= 0) continue;
    Item item;
    Vec3 scale;
    const Shapes shapes = MeshFor(*r, scale);
    item.mesh = shapes.fine;
    item.coarse = shapes.coarse;
    const Mat4 model = r->transform().WorldMatrix() * glm::scale(Mat4(1), scale);
    item.instance.model = model;
    item.instance.normal = glm::inverseTranspose(glm::mat3(model));
    item.instance.color = {r->color.r, r->color.g, r->color.b, r->color.a};
    item.centre = Vec3(model[3]);
    item.radius =
        0.5f * glm::length(Vec3(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))));
    item.layer = r->Object().Layer();
    item.ground = item.layer == ground;
    item.castShadows = r->castShadows && r->color.a >= 1 && !item.ground;
    items_.push_back(item);
  }
  for (const SpriteRenderer* s : engine.FindComponents<SpriteRenderer>())
    if (s->Enabled() && s->color.a > 0) sprites_.push_back(s);
  worldImages_.clear();
  for (const Image* image : engine.FindComponents<Image>())
    if (image->Enabled() && image->color.a > 0 && !UnderCanvas(image->Object())) worldImages_.push_back(image);

  sun_ = Sun{};
  fill_ = Fill{};
  int directional = 0;
  for (const Light* light : engine.FindComponents<Light>()) {
    if (!light->Enabled()) continue;
    const Vec3 color = Rgb(light->color) * light->intensity;
    if (light->Kind() == LightType::Directional) {
      if (directional == 0) {
        sun_.direction = light->transform().Forward();
        sun_.color = color * 0.85f;
      } else if (directional == 1) {
        fill_.direction = glm::normalize(light->transform().Forward());
        fill_.color = color * 0.85f;
      }
      ++directional;
    } else {
      pointLights_.push_back({light->transform().Position(), color, std::max(light->range, 0.01f)});
    }
  }
  if (glm::length(sun_.direction) < 1e-4f) sun_.direction = Sun{}.direction;
  sun_.direction = glm::normalize(sun_.direction);
}

void SceneRenderer::DrawShadows(const Camera& camera, DrawStats& stats) {
  const bool drawn = std::exchange(shadowsDrawn_, false);
  if (!shadow_ || sun_.direction.y > -0.05f) return;  // a sun at or under the horizon casts no shadow here
  shadowMap_->Aim(sun_.direction, camera.transform().Position(), camera.transform().Forward());
  const Frustum box(shadowMap_->LightViewProj());
  std::map<const GlMesh*, std::vector<MeshInstance>> casters;
  for (const Item& item : items_)
    if (item.castShadows && camera.Renders(item.layer) && box.Sees(item.centre, item.radius))
      casters[item.MeshAt(PixelsPerMetre(shadowMap_->LightViewProj(), static_cast<float>(shadowMap_->Size()), true, 0))]
          .push_back(item.instance);
  if (casters.empty()) return;  // nothing to cast a shadow: no pass, and the shapes skip the look-up
  // The same casters seen from the same square make the same map: it is kept.
  if (drawn && SameShadows(casters)) {
    shadowsDrawn_ = true;
    return;
  }
  shadowCasters_ = casters;
  ++shadowPictures_;
  shadowView_ = shadowMap_->LightViewProj();
  ++stats.shadowPasses;
  shadowMap_->Bind();
  shadow_->Use();
  glUniformMatrix4fv(shadow_->Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(shadowMap_->LightViewProj()));
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // both sides, so that planes and open shapes cast too
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  // The outermost texels stay clear: a look-up beyond the map reads them, as lit.
  glEnable(GL_SCISSOR_TEST);
  glScissor(1, 1, shadowMap_->Size() - 2, shadowMap_->Size() - 2);
  for (const auto& [mesh, instances] : casters) stats.drawCalls += mesh->Draw(instances);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_POLYGON_OFFSET_FILL);
  shadowsDrawn_ = true;
}

bool SceneRenderer::SameShadows(const std::map<const GlMesh*, std::vector<MeshInstance>>& casters) const {
  if (shadowView_ != shadowMap_->LightViewProj() || casters.size() != shadowCasters_.size()) return false;
  for (auto a = casters.begin(), b = shadowCasters_.begin(); a != casters.end(); ++a, ++b)
    if (a->first != b->first || a->second.size() != b->second.size() ||
        std::memcmp(a->second.data(), b->second.data(), a->second.size() * sizeof(MeshInstance)) != 0)
      return false;
  return true;
}

CameraView::Lighting SceneRenderer::Lighting(const Camera& camera) const {
  const Vec3 zenith = Rgb(camera.clearColor);
  const Vec3 horizon = glm::mix(zenith, Vec3(0.86f, 0.88f, 0.9f), 0.42f);
  const Vec3 cameraPos = camera.transform().Position();
  CameraView::Lighting l;
  l.sunDirection = sun_.direction;
  l.sunColor = sun_.color;
  l.fillDirection = fill_.direction;
  l.fillColor = fill_.color;
  l.skyAmbient = glm::mix(zenith, horizon, 0.5f) * 0.75f + Vec3(0.08f);
  l.groundAmbient = kGroundBounce;
  l.fogColor = camera.orthographic ? zenith : horizon;
  // Far enough to see across a valley through the scope; nothing at all for flat (map) views.
  l.fogDensity = camera.orthographic ? 0.0f : 2.0f / std::max(camera.farClip, 1.0f);
  l.shadows = shadowsDrawn_;
  if (shadowsDrawn_) {
    l.lightViewProj = shadowMap_->LightViewProj();
    l.shadowPicture = shadowPictures_;
  }
  // The point lights nearest to the camera.
  std::vector<PointLight> points = pointLights_;
  std::sort(points.begin(), points.end(), [&](const PointLight& a, const PointLight& b) {
    return glm::distance(a.position, cameraPos) < glm::distance(b.position, cameraPos);
  });
  l.pointCount = std::min(static_cast<int>(points.size()), kMaxPointLights);
  for (size_t i = 0; i < static_cast<size_t>(l.pointCount); ++i) {
    l.pointPositionRange[i] = glm::vec4(points[i].position, points[i].range);
    l.pointColor[i] = points[i].color;
  }
  return l;
}

GlProgram& SceneRenderer::UseLighting(const CameraView& view) {
  const CameraView::Lighting& l = view.lighting;
  GlProgram& p = l.shadows ? *mesh_ : *meshUnshadowed_;
  p.Use();
  glUniform3fv(p.Uniform("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
  glUniform3fv(p.Uniform("uSunColor"), 1, glm::value_ptr(l.sunColor));
  glUniform3fv(p.Uniform("uFillDirection"), 1, glm::value_ptr(l.fillDirection));
  glUniform3fv(p.Uniform("uFillColor"), 1, glm::value_ptr(l.fillColor));
  glUniform3fv(p.Uniform("uSkyAmbient"), 1, glm::value_ptr(l.skyAmbient));
  glUniform3fv(p.Uniform("uGroundAmbient"), 1, glm::value_ptr(l.groundAmbient));
  glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(l.fogColor));
  glUniform1f(p.Uniform("uFogDensity"), l.fogDensity);
  glUniform1i(p.Uniform("uPointCount"), l.pointCount);
  glUniform4fv(p.Uniform("uPointPositionRange"), kMaxPointLights, glm::value_ptr(l.pointPositionRange[0]));
  glUniform3fv(p.Uniform("uPointColor"), kMaxPointLights, glm::value_ptr(l.pointColor[0]));
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
  if (l.shadows) {
    glUniformMatrix4fv(p.Uniform("uLightViewProj"), 1, GL_FALSE, glm::value_ptr(l.lightViewProj));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->Texture());
    glUniform1i(p.Uniform("uShadowMap"), 1);
  }
  return p;
}

// The sky dome over the whole picture, before any shape: it writes no depth, and the shapes drawn
// after it cover it where they stand, so the picture is the one a sky drawn last behind them would
// give. Drawn first, it is handed to the rasteriser at once (see Draw), which paints it while the
// shapes' vertices are worked out.
void SceneRenderer::DrawSky(const CameraView& view, DrawStats& stats) {
  const Vec3 zenith(view.clearColor);
  const Vec3 horizon = glm::mix(zenith, Vec3(0.86f, 0.88f, 0.9f), 0.42f);
  const Vec3 ground = glm::mix(horizon, kGroundHaze, 0.7f);
  sky_->Use();
  glUniformMatrix4fv(sky_->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(view.viewProj));
  glUniform3fv(sky_->Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
  glUniform3fv(sky_->Uniform("uZenith"), 1, glm::value_ptr(zenith));
  glUniform3fv(sky_->Uniform("uHorizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(sky_->Uniform("uGround"), 1, glm::value_ptr(ground));
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  std::vector<MeshInstance> one(1);
  one[0].model = Mat4(1);
  one[0].normal = glm::mat3(1);
  stats.drawCalls += skyDome_->Draw(one);
  glDepthMask(GL_TRUE);
}

// The sun's glow, far out along the sunlight, where the sky shows: after the opaque shapes, whose
// depth hides it behind them.
void SceneRenderer::DrawSunGlow(const CameraView& view, QuadBatch& batch, SpriteLibrary& sprites, DrawStats& stats) {
  const Vec3 sun = view.lighting.sunDirection;
  if (sun.y >= 0) return;
  const float distance = std::max(view.farClip, 1.0f) * 0.9f;
  const Vec3 centre = view.eye - sun * distance;
  const Vec3 right = glm::normalize(glm::cross(sun, Vec3(0, 1, 0))) * distance * 0.12f;
  const Vec3 up = glm::normalize(glm::cross(right, sun)) * distance * 0.12f;
  const Vec3 corners[4] = {centre - right - up, centre + right - up, centre + right + up, centre - right + up};
  const Sprite& glow = sprites.Get({"sprite", "glow"});
  const Vec2 uvs[4] = {glow.uvMin, {glow.uvMax.x, glow.uvMin.y}, glow.uvMax, {glow.uvMin.x, glow.uvMax.y}};
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  batch.Begin(view.viewProj, stats, QuadBatch::Blend::Add);
  batch.Quad(glow.texture, corners, uvs, glm::vec4(view.lighting.sunColor, 0.55f));
  batch.Flush();
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
}

CameraView SceneRenderer::View(const Camera& camera, Vec2 size, bool clear, SpriteLibrary& sprites) const {
  CameraView view;
  view.viewProj = ViewProjection(camera, size);
  view.eye = camera.transform().Position();
  view.clearColor = {camera.clearColor.r, camera.clearColor.g, camera.clearColor.b, camera.clearColor.a};
  view.farClip = camera.farClip;
  view.orthographic = camera.orthographic;
  view.clear = clear;
  view.lighting = Lighting(camera);

  // Opaque shapes, one instanced draw per primitive, nearest first and the ground last, so that hidden
  // pixels are not lit (the sky, when drawn, goes under them first: see DrawSky); then see-through
  // shapes, farthest first.
  const Frustum frustum(view.viewProj);
  const Vec3 eye = view.eye;
  // Per mesh, and the ground in a pass of its own after everything else: it lies under all the rest,
  // and what stands on it hides much of it, which the depth test then skips.
  std::map<const GlMesh*, std::vector<std::pair<float, const Item*>>> byMesh, ground;
  std::vector<const Item*> seeThrough;
  for (const Item& item : items_) {
    if (!camera.Renders(item.layer) || !frustum.Sees(item.centre, item.radius)) continue;
    if (item.instance.color.a < 1)
      seeThrough.push_back(&item);
    else
    {
      const float distance = glm::distance(item.centre, eye) - item.radius;
      const float pixels = PixelsPerMetre(view.viewProj, size.y, camera.orthographic, distance);
      (item.ground ? ground : byMesh)[item.MeshAt(pixels)].emplace_back(distance, &item);
    }
  }
  for (auto* pass : {&byMesh, &ground})
    for (auto& [mesh, list] : *pass) {
      std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      CameraView::Batch& batch = view.opaque.emplace_back();
      batch.mesh = mesh;
      for (const auto& [distance, item] : list) batch.instances.push_back(item->instance);
    }
  std::sort(seeThrough.begin(), seeThrough.end(), [&](const Item* a, const Item* b) {
    return glm::distance(a->centre, eye) > glm::distance(b->centre, eye);
  });
  for (const Item* item : seeThrough) view.seeThrough.push_back({item->mesh, {item->instance}});
  AddSprites(camera, view, sprites);
  return view;
}

void SceneRenderer::Draw(const CameraView& view, QuadBatch& batch, SpriteLibrary& sprites, DrawStats& stats) {
  ++stats.cameras;
  glDepthMask(GL_TRUE);
  if (view.clear && view.orthographic) {
    const glm::vec4& c = view.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  const bool sky = view.clear && !view.orthographic;  // a perspective view that paints its whole picture
  if (sky) {
    DrawSky(view, stats);
    glFlush();
  }
  GlProgram& program = UseLighting(view);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CW);  // the mirror of the view turns outward faces clockwise
  for (const CameraView::Batch& b : view.opaque) {
    if (b.mesh->Closed())
      glEnable(GL_CULL_FACE);
    else
      glDisable(GL_CULL_FACE);
    stats.drawCalls += b.mesh->Draw(b.instances);
    stats.meshes += static_cast<int>(b.instances.size());
  }
  glDisable(GL_CULL_FACE);
  if (sky) DrawSunGlow(view, batch, sprites, stats);
  if (!view.seeThrough.empty()) {
    program.Use();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const CameraView::Batch& b : view.seeThrough) {
      stats.drawCalls += b.mesh->Draw(b.instances);
      stats.meshes += static_cast<int>(b.instances.size());
    }
    glDepthMask(GL_TRUE);
  }
  if (view.sprites.empty()) return;
  glEnable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  batch.Begin(view.viewProj, stats);
  for (const CameraView::Quad& q : view.sprites) batch.Quad(q.texture, q.corners, q.uvs, q.color);
  batch.Flush();
  glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawCamera(const Camera& camera, Vec2 size, bool clear, QuadBatch& batch, SpriteLibrary& sprites,
                               DrawStats& stats) {
  Draw(View(camera, size, clear, sprites), batch, sprites, stats);
}

void SceneRenderer::AddSprites(const Camera& camera, CameraView& view, SpriteLibrary& sprites) const {
  std::vector<const SpriteRenderer*> shown;
  for (const SpriteRenderer* s : sprites_)
    if (camera.Renders(s->Object().Layer())) shown.push_back(s);
  const Vec3 eye = view.eye;
  std::stable_sort(shown.begin(), shown.end(), [&](const SpriteRenderer* a, const SpriteRenderer* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return glm::distance(a->transform().Position(), eye) > glm::distance(b->transform().Position(), eye);
  });
  for (const SpriteRenderer* s : shown) {
    const Sprite& sprite = sprites.Get(s->sprite);
    const Mat4 world = s->transform().WorldMatrix();
    const Vec2 h = s->size * 0.5f;
    view.sprites.push_back({sprite.texture,
                            {Vec3(world * glm::vec4(-h.x, -h.y, 0, 1)), Vec3(world * glm::vec4(h.x, -h.y, 0, 1)),
                             Vec3(world * glm::vec4(h.x, h.y, 0, 1)), Vec3(world * glm::vec4(-h.x, h.y, 0, 1))},
                            {sprite.uvMin, {sprite.uvMax.x, sprite.uvMin.y}, sprite.uvMax, {sprite.uvMin.x, sprite.uvMax.y}},
                            {s->color.r, s->color.g, s->color.b, s->color.a}});
  }
  AddWorldImages(camera, view, sprites);
}

// Each image faces the camera, centred on its object (its size: the rectangle's size in metres, else a
// bar a metre wide, times the object's scale). A bar's parts are drawn back first, farthest bar first.
void SceneRenderer::AddWorldImages(const Camera& camera, CameraView& view, SpriteLibrary& sprites) const {
  const Vec3 eye = view.eye;
  std::vector<std::pair<float, const Image*>> shown;
  for (const Image* image : worldImages_)
    if (camera.Renders(image->Object().Layer()))
      shown.emplace_back(glm::distance(BarRoot(image->Object()).transform().Position(), eye), image);
  std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const Vec3 right = camera.transform().Right(), up = camera.transform().Up();
  for (const auto& [distance, image] : shown) {
    const Transform& t = image->transform();
    const auto* rect = image->Object().GetComponent<RectTransform>();
    const Vec3 scale = t.LossyScale();
    const Vec2 size = (rect ? rect->sizeDelta : kWorldImageSize) * Vec2(std::abs(scale.x), std::abs(scale.y));
    const Sprite& sprite = image->sprite.Empty() ? sprites.White() : sprites.Get(image->sprite);
    // A horizontal or vertical fill keeps the part from its origin; the other fills show whole.
    Vec2 from(0, 0), to(1, 1);
    const float fill = image->FillAmount();
    if (image->fillMethod == FillMethod::Horizontal) {
      if (image->FillOriginOrDefault() == 0) to.x = fill;
      else from.x = 1 - fill;
    } else if (image->fillMethod == FillMethod::Vertical) {
      if (image->FillOriginOrDefault() == 0) to.y = fill;
      else from.y = 1 - fill;
    }
    if (to.x <= from.x || to.y <= from.y) continue;
    const Vec3 centre = t.Position();
    const auto corner = [&](Vec2 f) { return centre + right * ((f.x - 0.5f) * size.x) + up * ((f.y - 0.5f) * size.y); };
    const auto uv = [&](Vec2 f) { return glm::mix(sprite.uvMin, sprite.uvMax, f); };
    const Color c = image->DrawColor();
    view.sprites.push_back({sprite.texture,
                            {corner(from), corner({to.x, from.y}), corner(to), corner({from.x, to.y})},
                            {uv(from), uv({to.x, from.y}), uv(to), uv({from.x, to.y})},
                            {c.r, c.g, c.b, c.a}});
  }
}

}  // namespace eng
