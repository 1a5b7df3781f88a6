/*
 * Turns the active canvases into one batch of textured, coloured rectangles and triangles. Collect
 * starts the batch and hands the canvases, lowest sortingOrder first, to Walk, which goes down the
 * object tree and draws a parent before its children. Images, texts and sliders all end in batch_,
 * so the order of calls is the order of painting, and an opaque full-screen picture can throw away
 * what was batched before it. Rectangles are in screen pixels with y pointing up; screen_ and
 * covered_ are set anew by each Collect.
 */
#include "platform/render/gl/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979f;
// What a rectangle more costs llvmpipe (setting up its two triangles), in blended pixels.
constexpr float kPixelsPerRectangle = 80;

glm::vec4 ToVec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

Vec2 Lerp(Vec2 a, Vec2 b, Vec2 t) { return a + (b - a) * t; }

Vec2 Centre(const UiRect& r) { return (r.min + r.max) * 0.5f; }

// How much a widget is scaled on screen: the canvas, the objects' own scales, and (apart) the scale
// of open/close animations, which texts follow by stretching rather than by re-rendering each frame.
struct WidgetScale {
  float canvas = 1;
  // Product of the vertical local scales from the widget up to, but not including, its canvas.
  float layout = 1;
  float animation = 1;
};

// Climbs from the object to the nearest Canvas and stops there, so that canvas's own local scale
// and animation are left out. A widget scaled 1.2 in a panel scaled 0.5 under a canvas factor of 2
// gives canvas 2 and layout 0.6.
WidgetScale ScaleOf(const SceneObject& object) {
  WidgetScale s;
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    if (const Canvas* canvas = o->GetComponent<Canvas>()) {
      s.canvas = canvas->ScaleFactor();
      break;
    }
    // The absolute value keeps a mirrored object from giving a negative size.
    s.layout *= std::abs(o->transform().localScale.y);
    if (const OpenCloseAnimation* anim = o->GetComponent<OpenCloseAnimation>()) s.animation *= anim->Scale();
  }
  return s;
}

// The effect is all or nothing: an integer of 1 or a float from 0.5 up gives full grey, with 0 as
// the default for both reads.
float EffectGrey(const Image& image) {
  return image.GetInt("_EffectAmount", 0) == 1 || image.GetFloat("_EffectAmount", 0) >= 0.5f ? 1.0f : 0.0f;
}

}  // namespace

CanvasRenderer::CanvasRenderer(QuadBatch& batch, SpriteLibrary& sprites, TextRenderer& text, TextureLookup textures)
    : batch_(batch), sprites_(sprites), text_(text), textures_(std::move(textures)) {}

void CanvasRenderer::Collect(const Engine& engine, Vec2 screen, DrawStats& stats) {
  screen_ = screen;
  covered_ = false;
  // Maps pixels straight to the screen, with (0, 0) at the bottom left.
  batch_.Begin(glm::ortho(0.0f, screen.x, 0.0f, screen.y), stats);
  std::vector<Canvas*> canvases;
  for (Canvas* c : engine.FindComponents<Canvas>())
    if (c->IsActiveAndEnabled()) canvases.push_back(c);
  // Stable, so canvases with equal sortingOrder keep the order FindComponents gave them and do not
  // swap places between frames.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (const Canvas* canvas : canvases) Walk(canvas->Object(), true);
}

// Draws the object's own widgets, then its children in order, so later siblings paint over earlier
// ones. An early return skips the whole subtree.
void CanvasRenderer::Walk(const SceneObject& object, bool canvasRoot) {
  if (!object.ActiveInHierarchy() || object.IsDestroyRequested()) return;
  // Collect walks nested canvases separately, so going into one here would draw it twice.
  if (!canvasRoot && object.GetComponent<Canvas>()) return;  // a layer of its own, drawn in its turn
  if (const OpenCloseAnimation* anim = object.GetComponent<OpenCloseAnimation>())
    if (anim->IsFullyClosed()) return;

  UiRect rect;
  bool placed = false;
  if (const Canvas* canvas = object.GetComponent<Canvas>()) {
    rect = canvas->ScreenRect();
    placed = true;
  } else if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
    rect = rt->ScreenRect();
    placed = true;
  }
  // An object with neither a Canvas nor a RectTransform draws nothing itself, but its children are
  // still walked.
  if (placed) {
    const WidgetScale scale = ScaleOf(object);
    float alpha = 1;
    // Passed to sliders alone; images and texts take their colour, alpha included, from DrawColor.
    if (const RectTransform* rt = object.GetComponent<RectTransform>()) alpha = rt->Alpha();
    for (const auto& c : object.Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c.get())) {
        DrawImage(*image, rect, scale.canvas * scale.layout * scale.animation);
      } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
        // The animation scale stays apart here: it stretches the finished text block and does not
        // alter the font size.
        DrawText(*text, rect, scale.canvas * scale.layout, scale.animation);
      } else if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
        DrawSlider(*slider, rect, alpha);
      }
    }
  }
  for (const Transform* child : object.transform().Children()) Walk(child->Object(), false);
}

// A "texture" id asks the lookup first. Without a lookup, or when it returns null, the id goes to
// the sprite library like the others.
const Sprite& CanvasRenderer::Resolve(const AssetId& sprite) {
  if (sprite.kind == "texture")
    if (const Sprite* s = textures_ ? textures_(sprite.name) : nullptr) return *s;
  return sprites_.Get(sprite);
}

void CanvasRenderer::DrawImage(const Image& image, const UiRect& widget, float scale) {
  const glm::vec4 color = ToVec4(image.DrawColor());
  // Beyond saving work, this keeps empty rectangles from the divisions by size further down.
  if (color.a <= 0.002f || widget.Size().x <= 0 || widget.Size().y <= 0) return;
  const Sprite& sprite = Resolve(image.sprite);
  const float grey = EffectGrey(image);
  UiRect rect = widget;
  if (image.preserveAspect && sprite.size.x > 0 && sprite.size.y > 0) {
    // The smaller ratio makes the whole sprite fit: a 50 x 50 sprite in a 200 x 100 widget gets
    // min(4, 2) = 2, so it is drawn 100 x 100 in the middle.
    const float fit = std::min(rect.Size().x / sprite.size.x, rect.Size().y / sprite.size.y);
    const Vec2 half = sprite.size * fit * 0.5f;
    const Vec2 middle = Centre(rect);
    rect = {middle - half, middle + half};
  }
  const float amount = image.FillAmount();
  const int origin = image.FillOriginOrDefault();
  switch (image.fillMethod) {
    case FillMethod::None:
      // An opaque picture over the whole screen hides everything drawn before it.
      if (sprite.opaque && color.a >= 1 && glm::all(glm::lessThanEqual(rect.min, Vec2(0))) &&
          glm::all(glm::greaterThanEqual(rect.max, screen_))) {
        // Discard must come before this picture is added, or it would be thrown away too. The test
        // uses the rectangle after the aspect fit, so a picture with bars beside it does not count
        // as covering.
        batch_.Discard();
        covered_ = true;
      }
      DrawSprite(sprite, rect, color, scale, grey);
      return;
    case FillMethod::Horizontal:
    case FillMethod::Vertical: {
      if (amount <= 0) return;
      const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
      // The filled part as fractions of the widget: an amount of 0.25 gives 0 to 0.25 from origin
      // 0, and 0.75 to 1 from the other end.
      Vec2 from(0), to(1);
      if (origin == 0)
        to[axis] = amount;
      else
        from[axis] = 1 - amount;
      // A sprite with rounded ends (nine pieces) keeps them on the filled part, so a bar's fill ends
      // in the same cap as the bar, at any amount, instead of stretching the caps across the bar.
      if (sprite.border > 0) {
        DrawSprite(sprite, {Lerp(rect.min, rect.max, from), Lerp(rect.min, rect.max, to)}, color, scale, grey);
        return;
      }
      // The same fractions cut the rectangle and the texture, so the fill uncovers the picture
      // instead of squeezing it.
      batch_.Rect(sprite.texture, Lerp(rect.min, rect.max, from), Lerp(rect.min, rect.max, to),
                  Lerp(sprite.uvMin, sprite.uvMax, from), Lerp(sprite.uvMin, sprite.uvMax, to), color, grey);
      return;
    }
    case FillMethod::Radial360:
      DrawRadial(sprite, rect, color, amount, origin, image.fillClockwise, grey);
      return;
  }
}

void CanvasRenderer::DrawSprite(const Sprite& sprite, const UiRect& rect, const glm::vec4& color, float cornerScale,
                                float grey) {
  const Vec2 size = rect.Size();
  if (sprite.border <= 0) {
    DrawInk(sprite, rect, color, grey);
    return;
  }
  // Nine pieces: the corners keep their size (half a sprite pixel per canvas unit), the edges and the
  // middle stretch. Small widgets shrink the corners so that they still meet.
  const float corner = std::min(sprite.border * 0.5f * cornerScale, std::min(size.x, size.y) / 2);
  // The border as a share of the sprite, in texture coordinates: 16 of 64 pixels is a quarter of
  // the range from uvMin to uvMax.
  const Vec2 uvBorder = (sprite.uvMax - sprite.uvMin) * (sprite.border / sprite.size);
  // Four cuts per axis bound three pieces. A border of 16 at cornerScale 2 gives corners of 16
  // pixels; in a widget 20 high they are capped at 10, so ys runs 0, 10, 10, 20 from a bottom of
  // 0.
  const float xs[4] = {rect.min.x, rect.min.x + corner, rect.max.x - corner, rect.max.x};
  const float ys[4] = {rect.min.y, rect.min.y + corner, rect.max.y - corner, rect.max.y};
  const float us[4] = {sprite.uvMin.x, sprite.uvMin.x + uvBorder.x, sprite.uvMax.x - uvBorder.x, sprite.uvMax.x};
  const float vs[4] = {sprite.uvMin.y, sprite.uvMin.y + uvBorder.y, sprite.uvMax.y - uvBorder.y, sprite.uvMax.y};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Capped corners leave a middle row or column without extent, which is skipped.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      batch_.Rect(sprite.texture, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color,
                  grey);
    }
}

// Only the rectangles that hold the sprite's ink, the set that costs least at this size (its pixels and
// its rectangles): the clear rest would cost blending and change nothing.
void CanvasRenderer::DrawInk(const Sprite& sprite, const UiRect& rect, const glm::vec4& color, float grey) {
  const Vec2 size = rect.Size();
  const Vec2 uvSize = sprite.uvMax - sprite.uvMin;
  const std::vector<Sprite::Part>* cheapest = nullptr;
  // The price to beat. At 100 x 100 it is 10080, and two parts covering 60% cost 6000 + 160, so
  // they win; at 10 x 10 it is 180 against 60 + 160, so the whole rectangle stays.
  float least = size.x * size.y + kPixelsPerRectangle;  // the whole rectangle
  for (const std::vector<Sprite::Part>& cover : sprite.ink) {
    float cost = kPixelsPerRectangle * static_cast<float>(cover.size());
    for (const Sprite::Part& part : cover) {
      const Vec2 extent = (part.uvMax - part.uvMin) / uvSize * size;
      cost += extent.x * extent.y;
    }
    if (cost < least) {
      least = cost;
      cheapest = &cover;
    }
  }
  // Also reached when the sprite has no ink covers. A cover without parts differs: it costs 0,
  // wins, and draws nothing.
  if (!cheapest) {
    batch_.Rect(sprite.texture, rect.min, rect.max, sprite.uvMin, sprite.uvMax, color, grey);
    return;
  }
  // Part coordinates are absolute in the texture, so they are first made relative to the sprite
  // and then placed in the widget.
  for (const Sprite::Part& part : *cheapest)
    batch_.Rect(sprite.texture, Lerp(rect.min, rect.max, (part.uvMin - sprite.uvMin) / uvSize),
                Lerp(rect.min, rect.max, (part.uvMax - sprite.uvMin) / uvSize), part.uvMin, part.uvMax, color, grey);
}

// Draws the filled share as a fan of triangles around the centre. Angles in the list are distances
// travelled from the start, positive in both directions; rim turns them back into real directions.
void CanvasRenderer::DrawRadial(const Sprite& sprite, const UiRect& rect, const glm::vec4& color, float amount,
                                int origin, bool clockwise, float grey) {
  if (amount <= 0) return;
  if (amount >= 1) {
    batch_.Rect(sprite.texture, rect.min, rect.max, sprite.uvMin, sprite.uvMax, color, grey);
    return;
  }
  const Vec2 centre = Centre(rect), half = rect.Size() * 0.5f;
  // Origin 0 bottom, 1 right, 2 top, 3 left: a quarter turn each, counter-clockwise from straight down.
  const float startAngle = -kPi / 2 + kPi / 2 * static_cast<float>(origin);
  // A quarter clockwise from the top starts at 90 degrees and sweeps -90. In a square the top
  // right corner lies 45 along, so the angles are 0, 45 and 90 and make two triangles.
  const float sweep = amount * 2 * kPi * (clockwise ? -1.0f : 1.0f);

  // The fan's rim follows the rectangle: its corners are rim points too.
  std::vector<float> angles{0, std::abs(sweep)};
  for (int k = 0; k < 4; ++k) {
    const Vec2 c((k == 0 || k == 3) ? half.x : -half.x, k < 2 ? half.y : -half.y);
    float a = std::atan2(c.y, c.x) - startAngle;
    if (clockwise) a = -a;
    // fmod keeps the sign of its input, so a turn is added and the remainder taken again: -90
    // degrees becomes 270.
    a = std::fmod(std::fmod(a, 2 * kPi) + 2 * kPi, 2 * kPi);
    if (a < std::abs(sweep)) angles.push_back(a);
  }
  // Neighbours in the list become triangles, so the corners must be sorted in between the two
  // ends.
  std::sort(angles.begin(), angles.end());
  auto rim = [&](float along) {
    const float a = startAngle + (clockwise ? -along : along);
    const Vec2 d(std::cos(a), std::sin(a));
    // The nearer of the two sides met in this direction ends the ray. Straight up in a rectangle
    // with half size (50, 20), x gives the 1e9 stand-by and y gives 20.
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return centre + d * t;
  };
  auto vertex = [&](Vec2 p) {
    // Texture coordinates come from the position in the rectangle, so the picture stays upright
    // and matches the full one drawn at amount 1.
    const Vec2 t = (p - rect.min) / rect.Size();
    return QuadBatch::Vertex{Vec3(p, 0), Lerp(sprite.uvMin, sprite.uvMax, t), color, grey};
  };
  const QuadBatch::Vertex middle = vertex(centre);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    // Rim points at almost the same angle, as when the sweep ends at a corner, would make a
    // triangle without area.
    if (angles[i + 1] - angles[i] < 1e-6f) continue;
    batch_.Triangle(sprite.texture, middle, vertex(rim(angles[i])), vertex(rim(angles[i + 1])));
  }
}

void CanvasRenderer::DrawText(const Text& text, const UiRect& rect, float fontScale, float animScale) {
  const glm::vec4 color = ToVec4(text.DrawColor());
  if (color.a <= 0.002f || animScale <= 0.001f || text.text.empty()) return;
  // The alignment counts row by row: 5 gives column 2 and row 1, which is middle right.
  const int column = static_cast<int>(text.alignment) % 3;  // left, centre, right
  const int row = static_cast<int>(text.alignment) / 3;     // upper, middle, lower
  const auto align = column == 0   ? TextRenderer::Align::Left
                     : column == 1 ? TextRenderer::Align::Center
                                   : TextRenderer::Align::Right;
  const int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * fontScale));
  // The block is drawn scaled by animScale, so the wrap width is measured before that scaling: a
  // rectangle 100 wide at 0.5 wraps at 200. At least 1 keeps the width positive.
  const int wrap = std::max(static_cast<int>(rect.Size().x / animScale), 1);
  const TextRenderer::Block* block = text_.Get(text.text, pixelSize, text.bold, wrap, align);
  if (!block) return;
  // A larger interface text grows only as far as the text still fits where its own size fits.
  if (Text::SizeScale() > 1) {
    // Text that already overflows at its own size may keep that extent but not exceed it, hence
    // the larger of rectangle and block.
    const float room = std::max(rect.Size().y / animScale, static_cast<float>(block->height));
    const int widest = std::max(static_cast<int>(rect.Size().x / animScale), block->width);
    // Tries sizes from the largest down and takes the first that fits: size 20 with a scale of 1.5
    // tries 30, 29 and so on to 21. If none fits, the block at its own size stays.
    for (int size = static_cast<int>(std::lround(static_cast<float>(pixelSize) * Text::SizeScale())); size > pixelSize;
         --size) {
      const TextRenderer::Block* larger = text_.Get(text.text, size, text.bold, wrap, align);
      if (larger && static_cast<float>(larger->height) <= room && larger->width <= widest) {
        block = larger;
        break;
      }
    }
  }
  const Vec2 size = Vec2(static_cast<float>(block->width), static_cast<float>(block->height)) * animScale;
  Vec2 min;
  min.x = column == 0 ? rect.min.x : column == 1 ? Centre(rect).x - size.x / 2 : rect.max.x - size.x;
  // With y pointing up, the upper row hangs from rect.max.y and the lower row stands on
  // rect.min.y.
  min.y = row == 0 ? rect.max.y - size.y : row == 1 ? Centre(rect).y - size.y / 2 : rect.min.y;
  min = glm::round(min);  // whole pixels keep glyphs sharp
  block->Draw(batch_, min, animScale, color);
}

void CanvasRenderer::DrawSlider(const Slider& slider, const UiRect& rect, float alpha) {
  const Vec2 size = rect.Size();
  if (size.x <= 0 || size.y <= 0 || alpha <= 0.002f) return;
  const bool vertical =
      slider.direction == SliderDirection::BottomToTop || slider.direction == SliderDirection::TopToBottom;
  const bool reversed =
      slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::TopToBottom;
  // Indexing by axis and across lets the same lines serve horizontal and vertical sliders.
  const int axis = vertical ? 1 : 0, across = 1 - axis;
  const float t = slider.NormalizedValue();
  const float dim = slider.interactable ? 1.0f : 0.5f;

  // Track along the middle, a third of the slider's thickness.
  const float thickness = size[across] / 3;
  UiRect track = rect;
  track.min[across] = Centre(rect)[across] - thickness / 2;
  track.max[across] = Centre(rect)[across] + thickness / 2;
  const Sprite& pill = sprites_.Get({"sprite", "rounded"});
  DrawSprite(pill, track, {0, 0, 0, 0.45f * alpha}, 1);
  UiRect filled = track;
  // On a track from 0 to 200 with t = 0.25, this is 50 and the fill covers 0 to 50; reversed, it
  // is 150 and the fill covers 150 to 200.
  const float at = track.min[axis] + (reversed ? 1 - t : t) * track.Size()[axis];
  if (reversed)
    filled.min[axis] = at;
  else
    filled.max[axis] = at;
  DrawSprite(pill, filled, {0.95f * dim, 0.95f * dim, 0.95f * dim, 0.9f * alpha}, 1);

  // Knob at the value.
  const float knob = std::min(size[across], size[axis] / 4) * 0.9f;
  Vec2 centre = Centre(rect);
  // The knob is centred on the end of the fill, so at either extreme half of it reaches past the
  // track.
  centre[axis] = at;
  const Sprite& disc = sprites_.Get({"sprite", "knob"});
  batch_.Rect(disc.texture, centre - Vec2(knob / 2), centre + Vec2(knob / 2), disc.uvMin, disc.uvMax,
              {dim, dim, dim, alpha});
}

}  // namespace eng
