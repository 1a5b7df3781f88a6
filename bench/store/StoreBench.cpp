#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/ProgressStore.h"

namespace {

constexpr int ChangedKeys = 30;

// One Save of 30 changed keys, as after a level-complete sequence. Each Save is timed on its own so
// that the rare WAL checkpoint shows in the p99 instead of vanishing into a mean.
void SaveThirtyChangedKeys(benchmark::State& state) {
  std::string folder = (std::filesystem::temp_directory_path() / "sniper-bench-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  {
    eng::ProgressStore store;
    store.Open(folder + "/progress.db");
    std::vector<std::string> keys;
    for (int i = 0; i < ChangedKeys; ++i) keys.push_back("Key" + std::to_string(i));

    std::vector<double> micros;
    int round = 0;
    for (auto _ : state) {
      ++round;
      for (int i = 0; i < ChangedKeys; ++i) store.SetInt(keys[i], round * ChangedKeys + i);
      const auto start = std::chrono::steady_clock::now();
      store.Save();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      state.SetIterationTime(took.count());
      micros.push_back(took.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
      state.counters["median_us"] = micros[micros.size() / 2];
      state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
      state.counters["max_us"] = micros.back();
    }
  }
  std::filesystem::remove_all(folder);
}

BENCHMARK(SaveThirtyChangedKeys)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
