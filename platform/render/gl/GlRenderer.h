#pragma once

#include <functional>
#include <future>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/CanvasRenderer.h"
#include "platform/render/gl/DrawStats.h"
#include "platform/render/gl/FrameOverlay.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/RenderTarget.h"
#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/SpriteLibrary.h"
#include "platform/render/gl/TextRenderer.h"

namespace eng {

class Camera;
class Engine;

/// The desktop client's renderer on OpenGL 3.3 core (its shaders also build as GLSL ES 3.00).
/// A frame is drawn at the game's screen size: every camera by depth into the screen or its render
/// texture, then the canvases, the immediate-mode pass and the overlay. When the game's screen is not
/// the window's size (a resolution the game asked for) the frame is drawn off-screen and then scaled
/// into the window. The screen's cameras may draw the world at a fraction of the screen's size, scaled
/// up under the full-size interface (a software rasteriser pays for every pixel). Needs a current GL
/// context; the fixed sprites' atlas may have been painted before it was made (SpriteAtlasImage::Start).
class GlRenderer {
 public:
  explicit GlRenderer(std::string contentDir, std::future<SpriteAtlasImage> sprites = {});
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  /// Whether the shaders built (without them nothing can be drawn).
  bool Ready() const;
  /// The world's resolution as a fraction of the screen's (clamped to 0.25..1; 1 draws it full size).
  void SetWorldScale(float scale);
  float WorldScale() const { return worldScale_; }
  /// The scale that suits the current GL driver: 1 on graphics hardware, less on a software
  /// rasteriser (llvmpipe, softpipe), whose cost is the pixels it fills.
  static float DriverWorldScale();
  /// Draws one frame at `screen` pixels for a window of `window` pixels (straight into the window when
  /// the sizes agree); `immediatePass` runs after the canvases are laid out (components' OnDraw), and
  /// what it draws with Canvas() shows over them.
  const DrawStats& Render(const Engine& engine, glm::ivec2 screen, glm::ivec2 window, const FrameOverlay& overlay,
                          const std::function<void()>& immediatePass = {});
  /// Copies a frame drawn off-screen into the window (`window` pixels), into the rectangle from `min`
  /// to `max` (pixels, origin bottom-left), black around it; nothing to do for a frame drawn in the window.
  void Present(glm::ivec2 window, glm::ivec2 min, glm::ivec2 max);
  /// The last frame, RGB, first row at the top.
  std::vector<uint8_t> ReadFrame() const { return frame_.ReadRgb(); }
  glm::ivec2 FrameSize() const { return {frame_.Width(), frame_.Height()}; }

  SpriteLibrary& Sprites() { return sprites_; }
  CanvasRenderer& Canvas() { return canvas_; }
  /// The picture of a render texture by name, if a camera has drawn into it. Asking for it counts as
  /// showing it: a render texture that was not asked for in the last frame is not drawn again.
  const Sprite* RenderTexture(const std::string& name) const;

 private:
  RenderTarget& TargetFor(const std::string& name);
  void AddOverlay(const FrameOverlay& overlay, Vec2 size);
  void DrawTextures(const Engine& engine, const std::vector<Camera*>& cameras,
                    const std::set<std::string, std::less<>>& shown, bool evenFrame);
  void DrawShadows(const std::vector<Camera*>& cameras, bool evenFrame);
  bool DrawScreen(const std::vector<Camera*>& cameras, Vec2 size);
  static std::map<std::string, size_t, std::less<>> FirstCameras(const std::vector<Camera*>& cameras);
  void CopyWorld();

  TextRenderer text_;
  SpriteLibrary sprites_;
  QuadBatch batch_;      // sprites in the world
  QuadBatch interface_;  // the canvases, the immediate-mode pass and the overlay, drawn in one go
  SceneRenderer scene_;
  CanvasRenderer canvas_;
  RenderTarget frame_;
  RenderTarget world_;  // the screen cameras' picture, at the world's scale of the screen
  float worldScale_ = 1;
  std::unique_ptr<GlProgram> copy_;  // the half-size world onto the screen
  GLuint copyVao_ = 0;
  std::map<std::string, std::unique_ptr<RenderTarget>, std::less<>> textures_;
  std::map<std::string, Sprite, std::less<>> textureSprites_;
  std::map<std::string, double, std::less<>> textureDrawn_;    // real time each was last drawn
  std::map<std::string, std::vector<CameraView>, std::less<>> textureViews_;  // and what it showed then
  mutable std::set<std::string, std::less<>> shownTextures_;   // asked for this frame
  DrawStats stats_;
  long frameCount_ = 0;
  bool covered_ = false;  // whether the last frame's interface covered the whole screen
};

}  // namespace eng
