/*
 * Turns the state reported by the ad test overlay into boxes on the frame and sends the player's
 * answer back to it. Update copies the banners, the full-screen ad and the screen size once per
 * frame; drawing and hit tests then work from that copy, so both use the same rectangles. It has
 * to run before the others for them to see the current frame. A press on the close or skip button
 * goes out as a named input call, not a direct method call.
 */
#include "app/client/AdOverlayView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/BackendInput.h"
#include "platform/ui/LayoutSpace.h"

namespace client {
namespace {

// A common phone held sideways is 411 dp tall: the layout's 576 units are its height, so a banner takes
// the same place in the layout (and the same share of a phone's screen) at every window size.
constexpr float kLayoutHeightDp = 411;

const eng::Color kBackdrop{0.07f, 0.08f, 0.1f, 1};
const eng::Color kCard{0.15f, 0.19f, 0.26f, 1};
const eng::Color kTestYellow{1, 0.82f, 0.25f, 1};
const eng::Color kBannerFill{0.98f, 0.93f, 0.72f, 1};
const eng::Color kInk{0.12f, 0.12f, 0.14f, 1};
const eng::Color kMuted{0.78f, 0.82f, 0.88f, 1};
const eng::Color kCloseFill{0.85f, 0.85f, 0.88f, 1};
const eng::Color kSkipFill{0.78f, 0.3f, 0.25f, 1};
const eng::Color kWhite{1, 1, 1, 1};

// Any format other than the two tested, an unknown one included, is labelled as an interstitial.
std::string FormatName(const std::string& format) {
  if (format == "rewarded") return "Rewarded video";
  if (format == "appOpen") return "App open ad";
  return "Interstitial";
}

std::string NetworkName(AdTestOverlay::Network network) {
  return network == AdTestOverlay::Network::Main ? "Main network" : "Second network";
}

eng::UiRect Centred(eng::Vec2 centre, eng::Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

}  // namespace

// Where the layout scale is 1, one dp is 576 / 411, about 1.40 pixels.
float AdOverlayView::PixelsPerDp(eng::Vec2 screen) {
  return eng::LayoutSpace::Scale(screen) * eng::LayoutSpace::kReferenceHeight / kLayoutHeightDp;
}

eng::UiRect AdOverlayView::BannerRect(BannerSize size, BannerAnchor anchor, eng::Vec2 screen) {
  const eng::Vec2 extent = eng::Vec2(static_cast<float>(size.width), static_cast<float>(size.height)) * PixelsPerDp(screen);
  // Both axes start centred and each case overrides only what its anchor pins, so Center needs no
  // change.
  float x = (screen.x - extent.x) * 0.5f, y = (screen.y - extent.y) * 0.5f;
  switch (anchor) {
    case BannerAnchor::Top:
      y = screen.y - extent.y;
      break;
    case BannerAnchor::Bottom:
      y = 0;
      break;
    case BannerAnchor::TopLeft:
      x = 0;
      y = screen.y - extent.y;
      break;
    case BannerAnchor::TopRight:
      x = screen.x - extent.x;
      y = screen.y - extent.y;
      break;
    case BannerAnchor::BottomLeft:
      x = 0;
      y = 0;
      break;
    case BannerAnchor::BottomRight:
      x = screen.x - extent.x;
      y = 0;
      break;
    case BannerAnchor::Center:
      break;
  }
  // Corner and extent are rounded separately, so a banner keeps the same pixel size at every
  // anchor. With scale 1 on 1024 x 576, a 320 x 50 dp banner at Top is 448.5 x 70.1 before
  // rounding and fills (288, 506) to (736, 576).
  const eng::Vec2 min = glm::round(eng::Vec2(x, y));
  return {min, min + glm::round(extent)};
}

// Sits in the top right corner, since y grows upwards. At scale 1 on 1024 x 576 it spans (784,
// 504) to (1004, 556). Drawing and Release both take it from here, so the visible button and its
// touch area cannot drift apart.
eng::UiRect AdOverlayView::ButtonRect(eng::Vec2 screen) {
  const float s = eng::LayoutSpace::Scale(screen);
  const eng::Vec2 size = glm::round(eng::Vec2(220, 52) * s);
  const eng::Vec2 max = glm::round(screen - eng::Vec2(20, 20) * s);
  return {max - size, max};
}

void AdOverlayView::Update(eng::Engine& engine, eng::Vec2 screen) {
  screen_ = screen;
  // Cleared before the lookup, so an overlay that is not there leaves no old ad drawn or blocking
  // touches.
  banners_.clear();
  fullScreen_.reset();
  if (!source_) source_ = eng::Ref<AdTestOverlay>(engine.FindComponent<AdTestOverlay>());
  const AdTestOverlay* source = source_.Get();
  if (!source) return;
  banners_ = source->Banners();
  fullScreen_ = source->FullScreen();
}

void AdOverlayView::AddTo(eng::FrameOverlay& overlay) const {
  const eng::Vec2 screen = screen_;
  // Banners are drawn only while no full-screen ad is up.
  if (!fullScreen_) {
    for (const AdTestOverlay::BannerView& banner : banners_) {
      eng::FrameOverlay::Box box;
      box.rect = BannerRect(banner.size, banner.anchor, screen);
      box.fill = kBannerFill;
      box.outline = kInk;
      box.outlineWidth = 2;
      box.text = banner.label + "\nMain network, " + (banner.largeSlot ? "large slot" : "standard slot") + "\n" +
                 banner.unitId;
      // 22 % of the banner's height, held to 10 to 22: a box 70 pixels high gets 15.
      box.textSize = std::clamp(static_cast<int>(box.rect.Size().y * 0.22f), 10, 22);
      box.bold = true;
      box.textColor = kInk;
      overlay.boxes.push_back(box);
    }
    return;
  }

  const AdTestOverlay::FullScreenView& ad = *fullScreen_;
  const float s = eng::LayoutSpace::Scale(screen);
  // The returned pointer points into overlay.boxes and holds only until the next add, which may
  // reallocate the vector; set the outline straight away.
  const auto add = [&](eng::UiRect rect, eng::Color fill, std::string text, int size, bool bold, eng::Color ink) {
    eng::FrameOverlay::Box box;
    box.rect = rect;
    box.fill = fill;
    box.text = std::move(text);
    box.textSize = static_cast<int>(std::lround(static_cast<float>(size) * s));
    box.bold = bold;
    box.textColor = ink;
    overlay.boxes.push_back(std::move(box));
    return &overlay.boxes.back();
  };
  const eng::Color clear{0, 0, 0, 0};
  const eng::Vec2 centre = screen * 0.5f;

  add({{0, 0}, screen}, kBackdrop, "", 16, false, kWhite);
  eng::FrameOverlay::Box* card = add(Centred(centre, glm::round(eng::Vec2(640, 330) * s)), kCard, "", 16, false, kWhite);
  card->outline = kTestYellow;
  card->outlineWidth = std::max(2.0f, std::round(3 * s));
  add(Centred(centre + eng::Vec2(0, 90) * s, eng::Vec2(600, 90) * s), clear, "TEST AD", 72, true, kTestYellow);
  add(Centred(centre + eng::Vec2(0, 10) * s, eng::Vec2(600, 40) * s), clear,
      NetworkName(ad.network) + " - " + FormatName(ad.format), 30, true, kWhite);
  add(Centred(centre - eng::Vec2(0, 30) * s, eng::Vec2(600, 30) * s), clear, ad.unitId, 20, false, kMuted);
  // Rounds up, so 2.2 s left reads 3. The small subtraction keeps a value a hair above a whole
  // second, such as 3.0000001, from reading 4.
  const int seconds = static_cast<int>(std::ceil(ad.countdown - 1e-6));
  const std::string countdown = (ad.format == "rewarded" ? "Reward in " : "Ends in ") + std::to_string(std::max(seconds, 0)) + " s";
  add(Centred(centre - eng::Vec2(0, 90) * s, eng::Vec2(600, 40) * s), clear, countdown, 28, true, kWhite);

  if (ad.closeAvailable || ad.skipAvailable) {
    // Close wins when both are available, the same choice Press makes, so the label matches the
    // call that is sent.
    const bool skip = !ad.closeAvailable;
    eng::FrameOverlay::Box* button = add(ButtonRect(screen), skip ? kSkipFill : kCloseFill,
                                         skip ? "SKIP - NO REWARD" : "CLOSE  X", 20, true, skip ? kWhite : kInk);
    button->outline = kWhite;
    button->outlineWidth = std::max(1.0f, std::round(2 * s));
  }
}

bool AdOverlayView::Covers(eng::Vec2 point) const {
  if (fullScreen_) return true;
  for (const AdTestOverlay::BannerView& banner : banners_)
    if (BannerRect(banner.size, banner.anchor, screen_).Contains(point)) return true;
  return false;
}

void AdOverlayView::Release(eng::Vec2 pressedAt, eng::Vec2 point) {
  // A test banner leads nowhere; only the full-screen ad's button does something.
  if (!fullScreen_ || !(fullScreen_->closeAvailable || fullScreen_->skipAvailable)) return;
  const eng::UiRect button = ButtonRect(screen_);
  // A press that starts elsewhere, or slides off before lifting, does nothing.
  if (button.Contains(pressedAt) && button.Contains(point)) Press();
}

bool AdOverlayView::Back() {
  if (!fullScreen_) return false;
  if (fullScreen_->closeAvailable || fullScreen_->skipAvailable) Press();
  // True even while neither button is available: the ad is up, though the key has nothing to press
  // yet.
  return true;
}

void AdOverlayView::Press() {
  AdTestOverlay* source = source_.Get();
  // Since the copy is dropped after a press, a second press before the next Update stops here and
  // sends no second call.
  if (!source || !fullScreen_) return;
  // Through the input door, so a recording keeps the answer.
  eng::BackendInput::Call(*source, fullScreen_->closeAvailable ? "CloseAd" : "SkipAd");
  fullScreen_.reset();  // gone from the screen at once; the next frame's layout says what follows
}

}  // namespace client
