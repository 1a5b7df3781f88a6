#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

class Engine;

/// Progress of a background scene load. Progress stops at 0.9 until activation is allowed.
class AsyncLoad {
 public:
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  int index_ = -1;
  float progress_ = 0;
  bool done_ = false;
};

/// The build list (content/scenes/build.json) and scene changes, which happen at the end of a frame.
class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  /// Reads the build list; false with an error line when it is missing or broken.
  bool LoadBuildList();
  /// Asks for a scene by name; it replaces the current scene at the end of the frame.
  bool Load(std::string_view name);
  /// Asks for a scene by build index.
  bool Load(int buildIndex);
  /// Starts a background load; the scene activates at a frame end once `allowSceneActivation` holds.
  std::shared_ptr<AsyncLoad> LoadAsync(int buildIndex);
  std::shared_ptr<AsyncLoad> LoadAsync(std::string_view name);
  /// Loads a scene right now (start-up of the runner and the client, tests). False on errors.
  bool LoadNow(int buildIndex);

  int CurrentIndex() const { return currentIndex_; }
  const std::string& CurrentName() const { return currentName_; }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  /// Build index of a scene name, or -1.
  int IndexOf(std::string_view name) const;
  const std::string& NameAt(int index) const;
  /// How many scene loads completed (tests use it to see a load happened).
  int LoadCount() const { return loadCount_; }

  /// End of frame: performs a requested load.
  void ProcessPending();

 private:
  bool Activate(int index);

  Engine& engine_;
  std::vector<std::string> scenes_;
  int currentIndex_ = -1;
  std::string currentName_;
  int requested_ = -1;
  std::shared_ptr<AsyncLoad> async_;
  int loadCount_ = 0;
};

}  // namespace eng
