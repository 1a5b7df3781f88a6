/*
 * Builds a tiny PNG that declares a huge picture, then an oversized file, and expects the reader
 * to refuse each with its own logged message. The chunks carry real checksums, so a bad checksum
 * cannot be the reason for the refusal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/gl/PngFile.h"

namespace {

std::uint32_t Crc(const std::string& bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<unsigned char>(c);
    // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

std::string BigEndian(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
  return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc(type + data));
}

// A 68-byte PNG whose header declares `side` x `side` RGBA pixels.
std::string Declaring(std::uint32_t side) {
  // The explicit length keeps the zero bytes, the first of which would otherwise end the string.
  const std::string header = BigEndian(side) + BigEndian(side) + std::string("\x08\x06\x00\x00\x00", 5);
  const std::string noPixels("\x78\x01\x01\x00\x00\xff\xff\x00\x00\x00\x01", 11);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", noPixels) + Chunk("IEND", "");
}

TEST(PngFile, APictureDeclaringMoreThan4096PixelsEachWayIsRefusedBeforeAnyAllocation) {
  const std::string file = (std::filesystem::path(::testing::TempDir()) / "huge-sprite.png").string();
  const std::string bytes = Declaring(30000);
  ASSERT_EQ(bytes.size(), 68u);
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // Read opens the file.
  std::ofstream(file, std::ios::binary) << bytes;
  eng::Log::SetConsole(false);
  eng::Log::ClearCapture();
  EXPECT_FALSE(eng::PngFile::Read(file, 4));
  EXPECT_EQ(eng::Log::Count("Cannot read the picture \"" + file +
                            "\": it declares 30000 x 30000 pixels, more than 4096 x 4096"),
            1);

  // 33 << 20 is 34603008 bytes, 1 MiB over the limit. Zeros hold no PNG signature, so the expected
  // message also needs the size judged before the content.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(33 << 20, '\0');
  eng::Log::ClearCapture();
  EXPECT_FALSE(eng::PngFile::Read(file, 4));
  EXPECT_EQ(eng::Log::Count("Cannot read the picture \"" + file + "\": the file is larger than 33554432 bytes"), 1);
  std::filesystem::remove(file);
}

}  // namespace
