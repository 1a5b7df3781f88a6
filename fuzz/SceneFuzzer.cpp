// A scene file: read, checked and built by the scene manager as a level load does.
#include <cstdint>

#include "fuzz/FuzzContent.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzContent content;
  static const bool once = (content.Write("scenes/build.json", R"({"scenes": ["Fuzz"]})"), true);
  (void)once;
  content.Write("scenes/Fuzz.json", data, size);
  {
    eng::Engine engine(eng::EngineConfig{content.Dir()});
    engine.Scenes().LoadNow(0);
  }
  fuzz::FuzzContent::QuietLog();
  return 0;
}
