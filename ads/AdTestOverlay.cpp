/*
 * Reports which simulated ads are on screen by asking both networks afresh on each call, and turns
 * the close and skip buttons into calls on the network that owns the ad. FullScreen() decides
 * which ad counts and which button it offers, End() acts on that answer, and the registered
 * properties publish the same answers by name. The overlay keeps no state of its own, so what it
 * reports cannot lag behind the networks.
 */
#include "ads/AdTestOverlay.h"

#include <algorithm>

#include "ads/FallbackAdsHandler.h"
#include "ads/MainAdNetworkManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

using eng::adnet::MainNetwork;
using eng::adnet::SecondNetwork;

namespace {

// Null both when no manager is registered and when the manager has no network, so callers need
// only one test.
MainNetwork* Main() {
  MainAdNetworkManager* manager = MainAdNetworkManager::sharedManager();
  return manager ? manager->Network() : nullptr;
}

SecondNetwork* Second() {
  FallbackAdsHandler* handler = FallbackAdsHandler::Instance.Get();
  return handler ? handler->Network() : nullptr;
}

std::string SizeText(BannerSize size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

}  // namespace

std::vector<AdTestOverlay::BannerView> AdTestOverlay::Banners() const {
  std::vector<BannerView> views;
  MainNetwork* network = Main();
  if (!network) return views;
  // The order of this list is what puts the standard slot first in the result. An empty slot adds
  // nothing, so the result holds zero, one or two views.
  for (MainNetwork::BannerSlot slot : {MainNetwork::BannerSlot::Standard, MainNetwork::BannerSlot::Large}) {
    if (const auto banner = network->BannerIn(slot))
      views.push_back({slot == MainNetwork::BannerSlot::Large, banner->size, banner->anchor, banner->unitId,
                       "TEST AD - Banner " + SizeText(banner->size)});
  }
  return views;
}

std::optional<AdTestOverlay::FullScreenView> AdTestOverlay::FullScreen() const {
  // The main network is asked first: if both networks had an ad up, only the main one's would be
  // reported, and the buttons would act on it.
  if (MainNetwork* network = Main())
    if (const auto shown = network->Showing()) {
      FullScreenView view;
      view.network = Network::Main;
      view.unitId = shown->unitId;
      // Clamped so that an ad past its end shows zero: endsAt 12.0 at time 9.5 gives 2.5, at time
      // 12.3 it gives 0 and not -0.3.
      view.countdown = std::max(0.0, shown->endsAt - network->Now());
      switch (shown->format) {
        case MainNetwork::Format::Rewarded:
          view.format = "rewarded";
          view.label = "TEST AD - Rewarded video (" + shown->unitId + ")";
          view.skipAvailable = true;
          break;
        case MainNetwork::Format::AppOpen:
          view.format = "appOpen";
          view.label = "TEST AD - App open (" + shown->unitId + ")";
          view.closeAvailable = true;
          break;
        case MainNetwork::Format::Interstitial:
        case MainNetwork::Format::Banner:
          view.format = "interstitial";
          view.label = "TEST AD - Interstitial (" + shown->unitId + ")";
          view.closeAvailable = true;
          break;
      }
      return view;
    }
  SecondNetwork* second = Second();
  if (!second) return std::nullopt;
  const auto placement = second->Showing();
  if (!placement) return std::nullopt;
  FullScreenView view;
  view.network = Network::Second;
  view.unitId = *placement;
  view.countdown = std::max(0.0, second->ShowingEndsAt() - second->Now());
  // The kind is worked out from the placement name: a match with the handler's Rewarded_ID is a
  // rewarded video with a skip button, and any other placement counts as an interstitial with a
  // close button.
  const bool rewarded = FallbackAdsHandler::Instance && *placement == FallbackAdsHandler::Instance->Rewarded_ID;
  view.format = rewarded ? "rewarded" : "interstitial";
  view.label = std::string("TEST AD - Second network ") + (rewarded ? "rewarded video" : "interstitial") + " (" +
               *placement + ")";
  view.skipAvailable = rewarded;
  view.closeAvailable = !rewarded;
  return view;
}

void AdTestOverlay::CloseAd() { End(false); }

void AdTestOverlay::SkipAd() { End(true); }

// Shared path of both buttons. The ad must offer the button pressed: CloseAd() during a rewarded
// video finds closeAvailable false, logs the warning and leaves the ad running.
void AdTestOverlay::End(bool skip) {
  const auto view = FullScreen();
  if (!view || (skip ? !view->skipAvailable : !view->closeAvailable)) {
    eng::Log::Warning(std::string("AdTestOverlay: no ad with a ") + (skip ? "skip" : "close") + " button is on screen");
    return;
  }
  if (view->network == Network::Second) {
    // Second() needs no null test here, because FullScreen() returns a Network::Second view only
    // after finding that network. The same call serves both buttons.
    Second()->Skip();
    return;
  }
  MainNetwork* network = Main();
  // The view carries the unit id but not the ad id that Close() takes, so the network is asked
  // again for the ad showing.
  if (const auto shown = network->Showing()) network->Close(shown->ad);
}

// Each read queries the networks again. With no ad up, the properties give "none", an empty label,
// 0 or false.
REGISTER_COMPONENT(AdTestOverlay, 0) {
  t.Property("showing", [](const AdTestOverlay& o) {
    const auto view = o.FullScreen();
    return view ? view->format : std::string("none");
  });
  t.Property("label", [](const AdTestOverlay& o) {
    const auto view = o.FullScreen();
    return view ? view->label : std::string();
  });
  t.Property("countdown", [](const AdTestOverlay& o) {
    const auto view = o.FullScreen();
    return view ? view->countdown : 0.0;
  });
  t.Property("closeAvailable", [](const AdTestOverlay& o) {
    const auto view = o.FullScreen();
    return view && view->closeAvailable;
  });
  t.Property("skipAvailable", [](const AdTestOverlay& o) {
    const auto view = o.FullScreen();
    return view && view->skipAvailable;
  });
  t.Property("standardBanner", [](const AdTestOverlay& o) {
    for (const auto& b : o.Banners())
      if (!b.largeSlot) return b.label;
    return std::string("none");
  });
  t.Property("largeBanner", [](const AdTestOverlay& o) {
    for (const auto& b : o.Banners())
      if (b.largeSlot) return b.label;
    return std::string("none");
  });
  t.Op("CloseAd", &AdTestOverlay::CloseAd);
  t.Op("SkipAd", &AdTestOverlay::SkipAd);
}
