#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// A test-only component with one field of each kind the runner walks, one operation of each argument
// kind it calls, and properties that show the input and clocks the runner feeds.
class Gadget : public eng::Component {
 public:
  int count = 0;
  float speed = 0;
  bool armed = false;
  std::string label;
  eng::ObjectRef partner;
  eng::Ref<Gadget> twin;
  std::vector<eng::ObjectRef> parts;
  eng::Vec3 offset{0, 0, 0};
  eng::Color tint;

  std::string Status() const { return armed ? "armed" : "safe"; }

  void OnAppPause(bool paused) override;
  void OnAppQuit() override;

  void Ping();
  void Add(int n) { count += n; }
  void Scale(float factor) { speed *= factor; }
  void Arm(bool on) { armed = on; }
  void Rename(std::string name) { label = std::move(name); }
  void Point(eng::SceneObject* at) { partner = eng::ObjectRef(at); }
  void Roll();
  void SpawnLater() { Invoke("Spawn", 1.0); }
  void Spawn();
  void TellTime();
  eng::Sequence Countdown(int from);
};
