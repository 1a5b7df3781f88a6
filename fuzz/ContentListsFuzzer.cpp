// The other lists the engine reads as it starts: the first byte picks the file (layers, scene build
// list, audio clips, render textures), the rest is its text.
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "fuzz/FuzzContent.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const char* const kFiles[] = {"layers.json", "scenes/build.json", "audio/clips.json", "render_textures.json"};
  static const fuzz::FuzzContent content;
  if (size == 0) return 0;
  const char* file = kFiles[data[0] % std::size(kFiles)];
  const std::string path = content.Write(file, data + 1, size - 1);
  {
    eng::Engine engine(eng::EngineConfig{content.Dir()});
  }
  std::remove(path.c_str());
  fuzz::FuzzContent::QuietLog();
  return 0;
}
