#pragma once

#include <string>

#include "platform/render/gl/PngFile.h"

// Checks a frame of the client: that it shows something, and that it matches its stored reference
// (tests/client/references/<name>.png, kept at half size) within a tolerance. With
// SNIPER_REFRESH_SCREENSHOTS=1 (scripts/refresh-screenshots.sh) the reference is written instead.
// Every checked frame is also written at full size to screenshots/<name>.png in the working directory,
// to be looked at.
class ScreenshotCheck {
 public:
  using Image = eng::PngFile::Image;

  struct Content {
    int distinctColors = 0;
    double commonestShare = 1;  // share of the pixels that have the most common colour
  };

  // What the part of `frame` between the fractions `from` and `to` of its height (0 top) holds.
  static Content Measure(const Image& frame, double from = 0, double to = 1);
  // A copy at half the width and height, each pixel the mean of four.
  static Image Halve(const Image& frame);
  // Empty when `frame` matches the reference `name`; else what differs, or how to make the reference.
  static std::string MatchReference(const Image& frame, const std::string& name);
};
