// A template file: read by name and instantiated into a scene, as a spawner does.
#include <cstdint>

#include "fuzz/FuzzContent.h"
#include "platform/engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const fuzz::FuzzContent content;
  content.Write("templates/Fuzz.json", data, size);
  {
    eng::Engine engine(eng::EngineConfig{content.Dir()});
    if (auto templ = engine.LoadTemplate("Fuzz")) engine.Instantiate(eng::TemplateRef{templ, {}});
  }
  fuzz::FuzzContent::QuietLog();
  return 0;
}
