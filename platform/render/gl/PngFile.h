#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// Pictures on disk: screenshots, reference images and sprite files, as PNG.
class PngFile {
 public:
  /// Pixels of a picture, first row at the top.
  struct Image {
    int width = 0;
    int height = 0;
    int channels = 3;  // 3 RGB or 4 RGBA
    std::vector<uint8_t> pixels;
  };

  /// Writes `image`; false with an error line naming the file when it cannot be written.
  static bool Write(const std::string& path, const Image& image);
  /// The largest picture Read takes, in pixels each way, and the largest file.
  static constexpr int kMaxSide = 4096;
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{32} << 20;

  /// Reads a PNG as RGB (3) or RGBA (4) channels; nothing, with an error line, when it cannot be read
  /// or is larger than kMaxSide x kMaxSide pixels or kMaxFileBytes.
  static std::optional<Image> Read(const std::string& path, int channels);
};

}  // namespace eng
