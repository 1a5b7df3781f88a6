#include "platform/render/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <set>
#include <utility>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/gl/Shaders.h"

namespace eng {
namespace {

// Half the screen's size in each direction: a quarter of the world's pixels, which a software
// rasteriser fills four times as fast; the interface stays sharp on top.
constexpr float kSoftwareWorldScale = 0.5f;
// How often a render texture on screen (the mini-map) is drawn again, on the real clock: a map seen
// from high above changes little in a thirtieth of a second.
constexpr double kRenderTexturePeriod = 1.0 / 30;

}  // namespace

GlRenderer::GlRenderer(std::string contentDir, std::future<SpriteAtlasImage> sprites)
    : sprites_(std::move(contentDir), text_, std::move(sprites)),
      canvas_(interface_, sprites_, text_, [this](const std::string& name) { return RenderTexture(name); }) {
  text_.UseAtlas(sprites_);
  copy_ = GlProgram::Build("copy", shaders::kCopyVertex, shaders::kCopyFragment);
  glGenVertexArrays(1, &copyVao_);
}

GlRenderer::~GlRenderer() { glDeleteVertexArrays(1, &copyVao_); }

bool GlRenderer::Ready() const { return batch_.Ready() && interface_.Ready() && scene_.Ready() && copy_; }

void GlRenderer::SetWorldScale(float scale) { worldScale_ = std::clamp(scale, 0.25f, 1.0f); }

float GlRenderer::DriverWorldScale() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe"))) return kSoftwareWorldScale;
  return 1;
}

const Sprite* GlRenderer::RenderTexture(const std::string& name) const {
  shownTextures_.insert(name);
  const auto it = textureSprites_.find(name);
  return it == textureSprites_.end() ? nullptr : &it->second;
}

RenderTarget& GlRenderer::TargetFor(const std::string& name) {
  auto& target = textures_[name];
  if (!target) target = std::make_unique<RenderTarget>();
  return *target;
}

const DrawStats& GlRenderer::Render(const Engine& engine, glm::ivec2 screen, glm::ivec2 window,
                                    const FrameOverlay& overlay, const std::function<void()>& immediatePass) {
  stats_ = {};
  if (screen == window)
    frame_.UseWindow(screen.x, screen.y);
  else
    frame_.Resize(screen.x, screen.y, false);
  scene_.BeginFrame(engine);

  std::vector<Camera*> cameras;
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  if (render) cameras = render->CamerasByDepth();
  // Every render texture a camera draws into has its picture before the interface asks for it.
  for (const Camera* camera : cameras)
    if (!camera->targetTexture.Empty()) {
      const eng::RenderTexture& info = render->Textures().Get(camera->targetTexture);
      RenderTarget& texture = TargetFor(info.name);
      if (texture.Resize(info.width, info.height)) textureDrawn_.erase(info.name);  // a new, empty picture
      Sprite& sprite = textureSprites_[info.name];
      sprite.texture = texture.ColorTexture();
      sprite.size = Vec2(texture.Width(), texture.Height());
    }

  // The world is handed to the rasteriser before the interface is laid out, so that the two overlap:
  // which render textures are shown and whether an opaque picture covers the screen are taken from
  // the frame before. A texture that comes on screen in this frame and a world that this frame
  // uncovers are drawn after the layout, so nothing is shown a frame late or left undrawn.
  const Vec2 size(screen);
  const bool evenFrame = ++frameCount_ % 2 == 0;
  const std::set<std::string, std::less<>> shownBefore = std::exchange(shownTextures_, {});
  const bool coveredBefore = covered_;
  if (!coveredBefore) DrawShadows(cameras, evenFrame);
  DrawTextures(engine, cameras, shownBefore, evenFrame);
  bool worldDrawn = !coveredBefore && DrawScreen(cameras, size);
  glFlush();
  stats_.worldHandedOver = std::chrono::steady_clock::now();

  // The interface, laid out into one batch and drawn over the world.
  canvas_.Collect(engine, size, stats_);
  covered_ = canvas_.Covered();
  if (immediatePass) immediatePass();
  AddOverlay(overlay, size);
  std::set<std::string, std::less<>> shownNow;
  std::set_difference(shownTextures_.begin(), shownTextures_.end(), shownBefore.begin(), shownBefore.end(),
                      std::inserter(shownNow, shownNow.end()));
  DrawTextures(engine, cameras, shownNow, evenFrame);
  if (coveredBefore && !covered_) {
    DrawShadows(cameras, evenFrame);
    worldDrawn = DrawScreen(cameras, size);
    stats_.worldHandedOver = std::chrono::steady_clock::now();
  }

  frame_.Bind();
  if (!covered_ && worldDrawn) {
    CopyWorld();
    stats_.worldCopied = std::chrono::steady_clock::now();
  }
  if (!covered_ && !worldDrawn) {
    glClearColor(0.08f, 0.08f, 0.09f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }

  // The interface on top of the world, blended over the picture (premultiplied, see QuadBatch).
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  interface_.Flush();
  glDepthMask(GL_TRUE);
  text_.EndFrame();
  return stats_;
}

// The sun's shadows and the render textures (the mini-map) are brought up to date every other frame,
// in turns, so that a frame pays for one of the two: a software rasteriser pays for each pixel, and
// neither changes much in a sixtieth of a second. A render texture is drawn only while it is on
// screen (`shown`), and at most kRenderTexturePeriod apart; one that comes back on screen after a
// while is drawn at once, unless what it shows is as it was. A render texture's cameras are drawn
// together, from its first one (see FirstCameras).
void GlRenderer::DrawTextures(const Engine& engine, const std::vector<Camera*>& cameras,
                              const std::set<std::string, std::less<>>& shown, bool evenFrame) {
  if (shown.empty()) return;
  RenderSystem* render = engine.GetSystem<RenderSystem>();
  const double now = engine.time().realTime;
  for (const auto& [target, first] : FirstCameras(cameras)) {
    if (target.empty()) continue;
    const eng::RenderTexture& info = render->Textures().Get(cameras[first]->targetTexture);
    const auto last = textureDrawn_.find(info.name);
    const bool drawn = last != textureDrawn_.end();
    const double age = drawn ? now - last->second : 0;
    const bool due = !drawn || age > 3 * kRenderTexturePeriod || (!evenFrame && age >= kRenderTexturePeriod - 1e-6);
    if (!due || !shown.contains(info.name)) continue;
    RenderTarget& texture = TargetFor(info.name);
    const Vec2 textureSize(texture.Width(), texture.Height());
    std::vector<CameraView> views;
    for (size_t j = first; j < cameras.size(); ++j)
      if (cameras[j]->targetTexture.name == target)
        views.push_back(scene_.View(*cameras[j], textureSize, j == first, sprites_));
    // A picture whose views are the ones it was last drawn with is kept as it is.
    std::vector<CameraView>& kept = textureViews_[info.name];
    if (drawn && views == kept) continue;
    kept = std::move(views);
    textureDrawn_[info.name] = now;
    ++stats_.renderTextures;
    texture.Bind();
    for (const CameraView& view : kept) scene_.Draw(view, batch_, sprites_, stats_);
  }
}

// The sun's shadows follow the camera that paints the screen (the last one showing the default layer).
void GlRenderer::DrawShadows(const std::vector<Camera*>& cameras, bool evenFrame) {
  const Camera* viewer = nullptr;
  for (const Camera* c : cameras)
    if (c->targetTexture.Empty() && (!viewer || c->Renders(0))) viewer = c;
  if (viewer && !viewer->orthographic && (evenFrame || !scene_.HasShadows())) scene_.DrawShadows(*viewer, stats_);
}

// The screen's cameras draw into a picture of their own with a depth buffer, copied under the
// interface into the frame, which has none (see CopyWorld). Whether any drew.
bool GlRenderer::DrawScreen(const std::vector<Camera*>& cameras, Vec2 size) {
  const auto firsts = FirstCameras(cameras);
  const auto first = firsts.find("");
  if (first == firsts.end()) return false;
  const glm::ivec2 worldSize = glm::max(glm::ivec2(glm::round(size * worldScale_)), glm::ivec2(1));
  world_.Resize(worldSize.x, worldSize.y);
  world_.Bind();
  for (size_t i = first->second; i < cameras.size(); ++i)
    if (cameras[i]->targetTexture.Empty())
      scene_.DrawCamera(*cameras[i], Vec2(world_.Width(), world_.Height()), i == first->second, batch_, sprites_,
                        stats_);
  return true;
}

// A camera that shows the default layer paints its whole target, so cameras before it on the same
// target are skipped; cameras that show only other layers (a weapon view) draw on top of the picture.
// The index of each target's first camera drawn ("" the screen).
std::map<std::string, size_t, std::less<>> GlRenderer::FirstCameras(const std::vector<Camera*>& cameras) {
  std::map<std::string, size_t, std::less<>> first;
  for (size_t i = 0; i < cameras.size(); ++i) {
    const std::string& target = cameras[i]->targetTexture.name;
    if (!first.contains(target) || cameras[i]->Renders(0)) first[target] = i;
  }
  return first;
}

// The world's picture onto the whole screen, each of its pixels repeated (doubled at half size): two
// triangles whose shader only samples the picture, into a frame without a depth buffer, which is the
// shape llvmpipe copies on its fast path (a third of the instructions of a scaled framebuffer blit).
void GlRenderer::CopyWorld() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  copy_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, world_.ColorTexture());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glUniform1i(copy_->Uniform("uPicture"), 0);
  glBindVertexArray(copyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  glBindVertexArray(0);
  ++stats_.drawCalls;
}

void GlRenderer::AddOverlay(const FrameOverlay& overlay, Vec2 size) {
  for (const FrameOverlay::Tint& tint : overlay.tints) {
    const Sprite& sprite = sprites_.Get(tint.texture);
    interface_.Rect(sprite.texture, {0, 0}, size, sprite.uvMin, sprite.uvMax,
                {tint.color.r, tint.color.g, tint.color.b, tint.color.a});
  }
  const Sprite& white = sprites_.White();
  for (const FrameOverlay::Box& box : overlay.boxes) {
    const auto rgba = [](const Color& c) { return glm::vec4(c.r, c.g, c.b, c.a); };
    const float w = box.outlineWidth;
    if (w > 0 && box.outline.a > 0)
      interface_.Rect(white.texture, box.rect.min - Vec2(w), box.rect.max + Vec2(w), white.uvMin, white.uvMax,
                  rgba(box.outline));
    interface_.Rect(white.texture, box.rect.min, box.rect.max, white.uvMin, white.uvMax, rgba(box.fill));
    const int wrap = std::max(1, static_cast<int>(box.rect.Size().x) - 8);
    if (const TextRenderer::Block* block = text_.Get(box.text, box.textSize, box.bold, wrap, TextRenderer::Align::Center)) {
      const Vec2 extent(static_cast<float>(block->width), static_cast<float>(block->height));
      const Vec2 min = glm::round((box.rect.min + box.rect.max - extent) * 0.5f);
      block->Draw(interface_, min, 1, rgba(box.textColor));
    }
  }
  float y = size.y - 6;
  for (const std::string& line : overlay.lines) {
    const TextRenderer::Block* block = text_.Get(line, 14, false, 0, TextRenderer::Align::Left);
    if (!block) continue;
    const Vec2 extent(static_cast<float>(block->width), static_cast<float>(block->height));
    const Vec2 min(6, y - extent.y);
    interface_.Rect(sprites_.White().texture, min - Vec2(4, 1), min + extent + Vec2(4, 1), sprites_.White().uvMin,
                sprites_.White().uvMax, {0, 0, 0, 0.55f});
    block->Draw(interface_, min, 1, {1, 1, 1, 1});
    y -= extent.y + 2;
  }
}

void GlRenderer::Present(glm::ivec2 window, glm::ivec2 min, glm::ivec2 max) {
  if (frame_.IsWindow()) return;
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, window.x, window.y);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame_.Framebuffer());
  glBlitFramebuffer(0, 0, frame_.Width(), frame_.Height(), min.x, min.y, max.x, max.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
