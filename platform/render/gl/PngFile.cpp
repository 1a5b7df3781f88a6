/*
 * Saves and loads PNG pictures through libpng's simplified API, turning each failure into a log
 * line and a false or empty result. Reading checks the file's size, then the dimensions in its
 * header, and only then allocates and decodes.
 */
#include "platform/render/gl/PngFile.h"

#include <png.h>

#include <cstring>
#include <filesystem>

#include "platform/engine/Log.h"

namespace eng {
namespace {

png_uint_32 Format(int channels) { return channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB; }

}  // namespace

// The pixels must hold width × height × channels bytes, rows packed without padding: libpng gets
// only a pointer and cannot check.
bool PngFile::Write(const std::string& path, const Image& image) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = Format(image.channels);
  if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), 0, nullptr)) {
    Log::Error("Cannot write the picture \"" + path + "\": " + png.message);
    return false;
  }
  return true;
}

std::optional<PngFile::Image> PngFile::Read(const std::string& path, int channels) {
  std::error_code ec;
  // A failed size query is let through, so that the open below reports the error.
  if (const std::uintmax_t bytes = std::filesystem::file_size(path, ec); !ec && bytes > kMaxFileBytes) {
    Log::Error("Cannot read the picture \"" + path + "\": the file is larger than " + std::to_string(kMaxFileBytes) +
               " bytes");
    return std::nullopt;
  }
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    Log::Error("Cannot read the picture \"" + path + "\": " + png.message);
    return std::nullopt;
  }
  // The header alone names the size: a tiny file may ask for gigabytes.
  if (png.width > static_cast<png_uint_32>(kMaxSide) || png.height > static_cast<png_uint_32>(kMaxSide)) {
    Log::Error("Cannot read the picture \"" + path + "\": it declares " + std::to_string(png.width) + " x " +
               std::to_string(png.height) + " pixels, more than " + std::to_string(kMaxSide) + " x " +
               std::to_string(kMaxSide));
    // A successful begin leaves libpng holding read state, which leaving before the finish must
    // release.
    png_image_free(&png);
    return std::nullopt;
  }
  // Replaces the file's own format, so libpng converts; PNG_IMAGE_SIZE below depends on it: 4096 ×
  // 4096 RGBA takes 67108864 bytes.
  png.format = Format(channels);
  Image image;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.channels = channels == 4 ? 4 : 3;
  image.pixels.resize(PNG_IMAGE_SIZE(png));
  // Without a background, see-through pixels read as RGB blend over the buffer's zeros, hence
  // black.
  if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
    Log::Error("Cannot read the picture \"" + path + "\": " + png.message);
    png_image_free(&png);
    return std::nullopt;
  }
  return image;
}

}  // namespace eng
