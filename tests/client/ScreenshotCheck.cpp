/*
 * Judges a frame in two ways: by how varied its colours are, and by how far it lies from a stored
 * picture. MatchReference saves the full frame, halves it, and then either writes the half as the
 * new reference or compares it with the stored one. The pixel arithmetic takes rows of three bytes
 * per pixel with no padding, so a frame must have three channels.
 */
#include "tests/client/ScreenshotCheck.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// Frames of the same build on the same driver are identical; the slack is for other Mesa versions.
constexpr double kMeanDifference = 3.0;    // per channel, of 255
constexpr int kPixelDifference = 48;       // a pixel counts as different beyond this on any channel
// For a 1024x576 frame, halved to 147456 pixels, this lets 2211 differ.
constexpr double kDifferentShare = 0.015;  // at most this share of pixels may differ

std::string ReferencePath(const std::string& name) {
  return std::string(SNIPER_TEST_DIR) + "/client/references/" + name + ".png";
}

}  // namespace

ScreenshotCheck::Content ScreenshotCheck::Measure(const Image& frame, double from, double to) {
  std::map<uint32_t, int> counts;
  // Both ends truncate and the last row is left out: 0.3 to 0.7 of 576 rows covers 172 to 402. A
  // fraction above 1 would read past the pixels.
  const int first = static_cast<int>(from * frame.height), last = static_cast<int>(to * frame.height);
  int pixels = 0;
  for (int y = first; y < last; ++y)
    for (int x = 0; x < frame.width; ++x) {
      const uint8_t* p =
          &frame.pixels[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 3];
      ++counts[(static_cast<uint32_t>(p[0]) << 16) | (static_cast<uint32_t>(p[1]) << 8) | p[2]];
      ++pixels;
    }
  Content c;
  c.distinctColors = static_cast<int>(counts.size());
  int most = 0;
  for (const auto& [color, n] : counts) most = std::max(most, n);
  // A band without rows counts as one flat colour, which also avoids dividing by zero.
  c.commonestShare = pixels ? static_cast<double>(most) / pixels : 1;
  return c;
}

ScreenshotCheck::Image ScreenshotCheck::Halve(const Image& frame) {
  Image half;
  // An odd last column or row is dropped, which keeps 2 * x + 1 and 2 * y + 1 inside the frame.
  half.width = frame.width / 2;
  half.height = frame.height / 2;
  half.channels = 3;
  half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 3);
  const auto at = [&](int x, int y, int c) {
    return static_cast<int>(
        frame.pixels[(static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)) * 3 +
                     static_cast<size_t>(c)]);
  };
  // Adding 2 before dividing by 4 rounds to nearest: 10, 10, 11 and 11 give 11, not 10.
  for (int y = 0; y < half.height; ++y)
    for (int x = 0; x < half.width; ++x)
      for (int c = 0; c < 3; ++c)
        half.pixels[(static_cast<size_t>(y) * static_cast<size_t>(half.width) + static_cast<size_t>(x)) * 3 +
                    static_cast<size_t>(c)] =
            static_cast<uint8_t>((at(2 * x, 2 * y, c) + at(2 * x + 1, 2 * y, c) + at(2 * x, 2 * y + 1, c) +
                                  at(2 * x + 1, 2 * y + 1, c) + 2) /
                                 4);
  return half;
}

std::string ScreenshotCheck::MatchReference(const Image& frame, const std::string& name) {
  std::filesystem::create_directories("screenshots");
  // Comes before every return, so a missing or mismatched reference doesn't prevent it.
  eng::PngFile::Write("screenshots/" + name + ".png", frame);
  const Image half = Halve(frame);
  const std::string reference = ReferencePath(name);
  if (const char* refresh = std::getenv("SNIPER_REFRESH_SCREENSHOTS"); refresh && std::string(refresh) == "1") {
    return eng::PngFile::Write(reference, half) ? "" : "cannot write " + reference;
  }
  if (!std::filesystem::exists(reference))
    return "no reference " + reference + "; make it with scripts/refresh-screenshots.sh and look at it";
  const auto expected = eng::PngFile::Read(reference, 3);
  if (!expected) return "cannot read " + reference;
  // The loop below indexes both pictures by the half's pixel count, so the sizes must agree first.
  if (expected->width != half.width || expected->height != half.height)
    return "the frame is " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
           ", the reference is for " + std::to_string(expected->width * 2) + "x" + std::to_string(expected->height * 2);
  double sum = 0;
  int different = 0;
  const size_t pixels = static_cast<size_t>(half.width) * static_cast<size_t>(half.height);
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int d = std::abs(static_cast<int>(half.pixels[i * 3 + c]) - static_cast<int>(expected->pixels[i * 3 + c]));
      sum += d;
      worst = std::max(worst, d);
    }
    if (worst > kPixelDifference) ++different;
  }
  const double mean = sum / static_cast<double>(pixels * 3);
  const double share = static_cast<double>(different) / static_cast<double>(pixels);
  // Each limit catches what the other lets through: 2 % of pixels off by 100 on every channel have
  // a mean of only 2, while every pixel off by 10 gives a share of 0.
  if (mean <= kMeanDifference && share <= kDifferentShare) return "";
  std::ostringstream out;
  out << name << " differs from " << reference << ": mean difference " << mean << " (at most " << kMeanDifference
      << "), " << share * 100 << " % of pixels differ (at most " << kDifferentShare * 100
      << " %); the frame is screenshots/" << name << ".png";
  return out.str();
}
