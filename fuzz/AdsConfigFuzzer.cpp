// The ads configuration (ads.json), read as the ad plugin does on first use.
#include <cstdint>
#include <string_view>

#include "platform/adnet/AdNetConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (!eng::adnet::AdNetConfig::Parse(text, "ads.json", error) && error.empty()) __builtin_trap();
  return 0;
}
