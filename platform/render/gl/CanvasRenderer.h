#pragma once

#include <functional>

#include "platform/engine/Math.h"
#include "platform/render/gl/QuadBatch.h"
#include "platform/render/gl/Sprite.h"
#include "platform/render/gl/SpriteLibrary.h"
#include "platform/render/gl/TextRenderer.h"
#include "platform/ui/UiRect.h"

namespace eng {

class Engine;
class Image;
class RectTransform;
class SceneObject;
class Slider;
class Text;

/// Draws the screen-space interface: every active canvas by sorting order, and in each its widgets
/// parent first, children in order (later on top), as the touch routing sees them. Images draw their
/// sprite in their colour (tinted by a button's look and faded by open/close animations), filled
/// horizontally, vertically or radially; texts are wrapped in their rectangle; sliders show a track,
/// the filled part and a knob at their value. The whole interface goes into one batch, which draws a
/// run of quads per texture (the sprite atlas holds the sprites and the texts); what an opaque
/// image over the whole screen hides is left out, the world under it included (see Covered).
class CanvasRenderer {
 public:
  /// The picture of a "texture:name" sprite (a camera's render texture), or null.
  using TextureLookup = std::function<const Sprite*(const std::string& name)>;

  CanvasRenderer(QuadBatch& batch, SpriteLibrary& sprites, TextRenderer& text, TextureLookup textures);

  /// Lays out every canvas of the engine's scene for a screen of `screen` pixels into the batch (which
  /// it begins); nothing is drawn until the batch is flushed.
  void Collect(const Engine& engine, Vec2 screen, DrawStats& stats);
  /// Whether the last Collect found an opaque image over the whole screen: nothing under it shows.
  bool Covered() const { return covered_; }

  /// Draws a sprite into a screen rectangle, stretched or sliced at its border.
  void DrawSprite(const Sprite& sprite, const UiRect& rect, const glm::vec4& color, float cornerScale, float grey = 0);
  /// Draws the part `amount` (0..1) of a sprite, filled clockwise or not from `origin` (0 bottom,
  /// 1 right, 2 top, 3 left) around the rectangle's centre.
  void DrawRadial(const Sprite& sprite, const UiRect& rect, const glm::vec4& color, float amount, int origin,
                  bool clockwise, float grey = 0);

 private:
  void Walk(const SceneObject& object, bool canvasRoot);
  void DrawImage(const Image& image, const UiRect& rect, float canvasScale);
  void DrawText(const Text& text, const UiRect& rect, float fontScale, float animScale);
  void DrawInk(const Sprite& sprite, const UiRect& rect, const glm::vec4& color, float grey);
  void DrawSlider(const Slider& slider, const UiRect& rect, float alpha);
  const Sprite& Resolve(const AssetId& sprite);

  QuadBatch& batch_;
  SpriteLibrary& sprites_;
  TextRenderer& text_;
  TextureLookup textures_;
  Vec2 screen_{0};
  bool covered_ = false;
};

}  // namespace eng
