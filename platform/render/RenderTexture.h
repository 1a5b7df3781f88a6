#pragma once

#include <string>

namespace eng {

/// A picture a camera draws into and the interface shows (the mini-map), by name.
struct RenderTexture {
  std::string name;
  int width = 256;
  int height = 256;
};

}  // namespace eng
