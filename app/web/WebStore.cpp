#include "app/web/WebStore.h"

#include <emscripten.h>
#include <sys/stat.h>

namespace web {

void WebStore::SyncIfChanged() {
  struct stat info {};
  if (stat(kPath, &info) != 0) return;
  // The store writes in transactions, each of which changes the file's time or size.
  const long long stamp = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec +
                          static_cast<long long>(info.st_size);
  if (stamp == lastStamp_) return;
  lastStamp_ = stamp;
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
