#pragma once

#include <optional>
#include <vector>

#include "ads/AdTestOverlay.h"
#include "platform/engine/Handle.h"
#include "platform/render/gl/FrameOverlay.h"
#include "platform/ui/UiRect.h"

namespace eng {
class Engine;
}

namespace client {

/// The simulated ad networks' test overlays as the player sees them: banners at their size in their
/// anchor's place, a full-screen ad over everything with its countdown and its close or skip button.
/// Laid out once a frame from what the ad plugin's AdTestOverlay reports. Whatever it shows takes the
/// touches that land on it, so nothing underneath is pressed through an ad.
class AdOverlayView {
 public:
  /// What the screen shows now of the ads, for a game screen of `screen` pixels.
  void Update(eng::Engine& engine, eng::Vec2 screen);
  /// Adds the overlay's boxes to the frame's overlay.
  void AddTo(eng::FrameOverlay& overlay) const;

  /// Whether a full-screen ad covers the game (the game then hears no input at all).
  bool FullScreen() const { return fullScreen_.has_value(); }
  /// The full-screen ad on screen, if any.
  const std::optional<AdTestOverlay::FullScreenView>& FullScreenAd() const { return fullScreen_; }
  /// Whether a point of the screen (pixels, origin bottom-left) is on an ad.
  bool Covers(eng::Vec2 point) const;
  /// A touch that came down on an ad at `pressedAt` lifts at `point`: the ad's button is pressed when
  /// both are on it.
  void Release(eng::Vec2 pressedAt, eng::Vec2 point);
  /// The back key: the full-screen ad's close button, else its skip button. False when no full-screen
  /// ad is up.
  bool Back();

  /// Screen pixels per density-independent pixel: the layout's reference height is taken as a phone
  /// 411 dp tall, so an ad has the same place in the layout on every screen.
  static float PixelsPerDp(eng::Vec2 screen);
  /// Where a banner of `size` dp sits at `anchor` on a screen of `screen` pixels.
  static eng::UiRect BannerRect(BannerSize size, BannerAnchor anchor, eng::Vec2 screen);
  /// The full-screen ad's button on a screen of `screen` pixels.
  static eng::UiRect ButtonRect(eng::Vec2 screen);

 private:
  void Press();

  eng::Ref<AdTestOverlay> source_;
  eng::Vec2 screen_{0, 0};
  std::vector<AdTestOverlay::BannerView> banners_;
  std::optional<AdTestOverlay::FullScreenView> fullScreen_;
};

}  // namespace client
