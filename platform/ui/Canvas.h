#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/UiRect.h"

namespace eng {

/// The root of a screen-space UI. Widgets (objects below it with a RectTransform) are laid out in
/// canvas units against the reference resolution and scaled to the screen:
///   scale = 2 ^ lerp(log2(screenW / refW), log2(screenH / refH), matchWidthOrHeight)
/// so at 1024 x 576 one canvas unit is one pixel and at 1920 x 1080 it is 1.875 pixels; on other aspect
/// ratios the canvas is wider or taller than the reference. An expanding canvas takes the smaller of the
/// two ratios instead, so it is never narrower nor shorter than the reference: every widget that lies on
/// the reference screen lies on any screen, corner widgets at their corners and centred ones centred
/// (the menu and the level interface lay out this way). The canvas always covers the whole screen
/// (any RectTransform on its own object is ignored). Screen coordinates are pixels with the origin at
/// the bottom-left corner, x to the right and y up, as touches report them.
/// Canvases draw by `sortingOrder` (higher on top; equal orders in scene order, later on top). A
/// canvas below another canvas is a layer of its own, drawn by its own sorting order.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1024, 576};
  /// 0 scales with the width, 1 with the height, 0.5 with both equally (taken as 0..1).
  float matchWidthOrHeight = 0.5f;
  /// Scale by the smaller of the width and height ratios (matchWidthOrHeight is then not used).
  bool expand = false;
  int sortingOrder = 0;

  /// Pixels per canvas unit for the current screen size.
  float ScaleFactor() const;
  /// Pixels per canvas unit for a given screen size (1 for an empty screen or reference).
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float match);
  /// Pixels per canvas unit of an expanding canvas (1 for an empty screen or reference).
  static float ExpandScaleFor(Vec2 screen, Vec2 reference);
  /// The canvas size in canvas units (the screen size divided by the scale factor).
  Vec2 Size() const;
  /// The whole screen, in pixels.
  UiRect ScreenRect() const;
};

}  // namespace eng
