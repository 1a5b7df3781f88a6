#pragma once

#include "platform/audio/AudioBackend.h"

namespace eng {

/// A backend without a sound card: nothing is heard, everything else behaves the same.
class NullAudioBackend : public AudioBackend {
 public:
  /// Does nothing.
  void Start(const Voice&) override {}
  /// Does nothing.
  void Pause(uint32_t) override {}
  /// Does nothing.
  void Resume(uint32_t) override {}
  /// Does nothing.
  void Stop(uint32_t) override {}
  /// Does nothing.
  void Update(const Voice&) override {}
  /// Does nothing.
  void SetListener(const Vec3&, const Quat&) override {}
};

}  // namespace eng
