#include "app/web/WebStore.h"

#include <emscripten.h>

#include "platform/store/ProgressStore.h"

namespace web {

void WebStore::SyncIfChanged() {
  // The store keeps its file in write-ahead mode: a save may change only the side files, and the
  // page's clock stamps files to the second, so the store's own count of saves tells.
  const long saves = eng::ProgressStore::Get().SavesWritten();
  if (saves == savesSynced_) return;
  savesSynced_ = saves;
  Sync();
}

void WebStore::Sync() {
  EM_ASM({
    FS.syncfs(false, function(err) {
      if (err) console.error("sniper: the progress does not reach IndexedDB: " + err);
    });
  });
}

}  // namespace web
