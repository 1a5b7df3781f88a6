#pragma once

#include <string>

namespace web {

/// Keeps the saved progress file in the browser's persistent storage. The page mounts IndexedDB at
/// the file's folder and reads it back before the game starts (index.html); this writes the folder
/// back to IndexedDB whenever the store has written the file, and when asked (page hide, quit).
class WebStore {
 public:
  /// The store file in the persistent folder the page mounts.
  static constexpr const char* kPath = "/save/progress.db";

  /// Writes the folder to IndexedDB when the file changed since the last call.
  void SyncIfChanged();
  /// Writes the folder to IndexedDB now.
  void Sync();

 private:
  long long lastStamp_ = -1;
};

}  // namespace web
