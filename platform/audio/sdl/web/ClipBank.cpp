// The browser build's clip bank: the page has one thread, so each clip is made in frame order when
// it is first asked for, and nothing is cached on disk (the page has no folder that outlives it).
#include "platform/audio/sdl/ClipBank.h"

#include "platform/audio/sdl/ClipSynth.h"

namespace eng {

ClipBank::ClipBank(int rate, std::string cacheDir) : rate_(rate), cacheDir_(std::move(cacheDir)) {}

ClipBank::~ClipBank() = default;

void ClipBank::Request(const std::string& name, double length) {
  const auto [it, added] = entries_.try_emplace(name, Entry{length, false, {}});
  if (!added) return;
  it->second.samples = ClipSynth::Make(name, length, rate_);
  it->second.ready = true;
}

const std::vector<int16_t>* ClipBank::Find(const std::string& name) const {
  const auto it = entries_.find(name);
  return it != entries_.end() && it->second.ready ? &it->second.samples : nullptr;
}

const std::vector<int16_t>& ClipBank::Wait(const std::string& name, double length) {
  Request(name, length);
  return entries_.at(name).samples;
}

std::string ClipBank::CachePath(const std::string&) const { return {}; }

}  // namespace eng
