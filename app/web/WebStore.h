#pragma once

#include <string>

namespace web {

/// Keeps the saved progress file in the browser's persistent storage. The page mounts IndexedDB at
/// the file's folder and reads it back before the game starts (index.html); this writes the folder
/// (the file and its side files) back to IndexedDB whenever the store has saved, and when asked
/// (page hide, quit).
class WebStore {
 public:
  /// The store file in the persistent folder the page mounts.
  static constexpr const char* kPath = "/save/progress.db";

  /// Writes the folder to IndexedDB when the store saved since the last call.
  void SyncIfChanged();
  /// Writes the folder to IndexedDB now.
  void Sync();

 private:
  long savesSynced_ = 0;
};

}  // namespace web
