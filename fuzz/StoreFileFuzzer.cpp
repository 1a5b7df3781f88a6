// A damaged saved progress file: opened, read, written and opened again. Whatever the bytes, the
// store opens (moving a damaged file aside), and what it saves reads back in the next run.
#include <cstdint>
#include <filesystem>

#include "fuzz/FuzzContent.h"
#include "platform/store/ProgressStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzContent content;
  std::filesystem::remove_all(content.Dir() + "/store");
  const std::string path = content.Write("store/progress.db", data, size);
  bool saved = false;
  {
    eng::ProgressStore store;
    saved = store.Open(path);
    store.SetInt("EarnedCoins", store.GetInt("EarnedCoins") + 1);
    store.SetString("M_timeIso", store.GetString("M_timeIso") + "x");
    store.Save();
  }
  if (saved) {
    eng::ProgressStore again;
    if (!again.Open(path) || !again.HasKey("EarnedCoins") || !again.HasKey("M_timeIso")) __builtin_trap();
  }
  fuzz::FuzzContent::QuietLog();
  return 0;
}
