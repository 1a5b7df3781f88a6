#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
}

// Full-screen ad shows that fall due while the consent dialog is up (or waiting to come up) wait here
// and run, in their order, once it has been answered: an ad over the dialog would hide a question the
// player must answer (ConsentScript::HoldsFullScreenAds). Each ad plugin component that shows
// full-screen ads keeps one.
class ConsentWait {
 public:
  /// Runs `show` now, or keeps it (with a log line naming `what`) while the dialog holds ads back.
  void ShowOrWait(eng::Engine& engine, const std::string& what, std::function<void()> show);
  /// Once a frame: runs the kept shows once the dialog lets them through.
  void Pump(eng::Engine& engine);
  bool Waiting() const { return !waiting_.empty(); }

 private:
  struct Kept {
    std::string what;
    std::function<void()> show;
  };
  std::vector<Kept> waiting_;
};
