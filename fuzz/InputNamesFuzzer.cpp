// The input names file (input.json), read by the input system as the engine starts.
#include <cstdint>

#include "fuzz/FuzzContent.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzContent content;
  content.Write("input.json", data, size);
  {
    eng::Engine engine(eng::EngineConfig{content.Dir()});
  }
  fuzz::FuzzContent::QuietLog();
  return 0;
}
