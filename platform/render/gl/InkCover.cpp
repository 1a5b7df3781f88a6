#include "platform/render/gl/InkCover.h"

#include <algorithm>

namespace eng {

namespace {

// How many of a picture's pixels have ink in any rectangle, from a table of sums over the pixels below
// and left of each corner: each question in four look-ups, whatever the rectangle's size.
class InkCount {
 public:
  InkCount(const uint8_t* rgba, int width, int height)
      : width_(width), height_(height), sums_(static_cast<size_t>(width + 1) * static_cast<size_t>(height + 1)) {
    for (int y = 0; y < height; ++y) {
      uint32_t row = 0;
      for (int x = 0; x < width; ++x) {
        row += rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] != 0;
        At(x + 1, y + 1) = At(x + 1, y) + row;
      }
    }
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Inked pixels from (x0, y0) up to, not including, (x1, y1), the rectangle cut to the picture.
  uint32_t In(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, width_), x1 = std::clamp(x1, 0, width_);
    y0 = std::clamp(y0, 0, height_), y1 = std::clamp(y1, 0, height_);
    if (x1 <= x0 || y1 <= y0) return 0;
    return At(x1, y1) - At(x0, y1) - At(x1, y0) + At(x0, y0);
  }

 private:
  uint32_t& At(int x, int y) { return sums_[static_cast<size_t>(y) * static_cast<size_t>(width_ + 1) + static_cast<size_t>(x)]; }
  uint32_t At(int x, int y) const {
    return sums_[static_cast<size_t>(y) * static_cast<size_t>(width_ + 1) + static_cast<size_t>(x)];
  }
  int width_, height_;
  std::vector<uint32_t> sums_;
};

std::vector<InkCover::Box> Cover(const InkCount& ink, Vec2 from, Vec2 to, int cells) {
  using Box = InkCover::Box;
  const int width = ink.Width(), height = ink.Height();
  if (cells <= 0 || cells > std::min(width, height)) return {};
  // The cells' edges along each axis: one cell is the box round the ink (a texel to spare), more are
  // cells of equal size.
  std::vector<int> edges[2];
  if (cells == 1) {
    int low = 0, high = width, bottom = 0, top = height;
    while (low < width && ink.In(low, 0, low + 1, height) == 0) ++low;
    if (low == width) return {};
    while (ink.In(high - 1, 0, high, height) == 0) --high;
    while (ink.In(0, bottom, width, bottom + 1) == 0) ++bottom;
    while (ink.In(0, top - 1, width, top) == 0) --top;
    edges[0] = {std::max(low - 1, 0), std::min(high + 1, width)};
    edges[1] = {std::max(bottom - 1, 0), std::min(top + 1, height)};
  } else {
    const int size[2] = {width, height};
    for (int axis = 0; axis < 2; ++axis)
      for (int cell = 0; cell <= cells; ++cell) edges[axis].push_back(cell * size[axis] / cells);
  }
  // A cell holds ink when a pixel within a texel of it has some.
  std::vector<std::vector<bool>> inked(static_cast<size_t>(cells), std::vector<bool>(static_cast<size_t>(cells)));
  for (int cy = 0; cy < cells; ++cy)
    for (int cx = 0; cx < cells; ++cx) {
      const size_t x = static_cast<size_t>(cx), y = static_cast<size_t>(cy);
      inked[y][x] = ink.In(edges[0][x] - 1, edges[1][y] - 1, edges[0][x + 1] + 1, edges[1][y + 1] + 1) > 0;
    }
  if (cells > 1 && std::all_of(inked.begin(), inked.end(), [](const std::vector<bool>& row) {
        return std::all_of(row.begin(), row.end(), [](bool b) { return b; });
      }))
    return {};  // nothing to spare
  const auto edge = [&](int axis, int cell) { return static_cast<float>(edges[axis][static_cast<size_t>(cell)]); };
  // Runs of inked cells along each row of cells, a run joined to the one below it when they match.
  std::vector<Box> boxes;
  std::vector<size_t> below;  // the boxes of the row below, open to be grown upward
  for (int cy = 0; cy < cells; ++cy) {
    std::vector<size_t> open;
    const std::vector<bool>& row = inked[static_cast<size_t>(cy)];
    for (int cx = 0; cx < cells;) {
      if (!row[static_cast<size_t>(cx)]) {
        ++cx;
        continue;
      }
      int end = cx;
      while (end < cells && row[static_cast<size_t>(end)]) ++end;
      const Vec2 min(edge(0, cx), edge(1, cy)), max(edge(0, end), edge(1, cy + 1));
      const auto same = std::find_if(below.begin(), below.end(),
                                     [&](size_t b) { return boxes[b].min.x == min.x && boxes[b].max.x == max.x; });
      if (same != below.end()) {
        boxes[*same].max.y = max.y;
        open.push_back(*same);
      } else {
        boxes.push_back({min, max});
        open.push_back(boxes.size() - 1);
      }
      cx = end;
    }
    below = std::move(open);
  }
  std::vector<Box> cut;
  for (Box b : boxes) {
    b.min = glm::max(b.min, from);
    b.max = glm::min(b.max, to);
    if (b.max.x > b.min.x && b.max.y > b.min.y) cut.push_back(b);
  }
  if (cut.size() == 1 && cut[0].min == from && cut[0].max == to) return {};
  return cut;
}

}  // namespace

std::vector<std::vector<InkCover::Box>> InkCover::All(const uint8_t* rgba, int width, int height, Vec2 from, Vec2 to) {
  const InkCount ink(rgba, width, height);
  std::vector<std::vector<Box>> all;
  for (const int cells : kGrids) {
    std::vector<Box> cover = Cover(ink, from, to, cells);
    const auto same = [&](const std::vector<Box>& other) {
      return std::equal(cover.begin(), cover.end(), other.begin(), other.end(),
                        [](const Box& a, const Box& b) { return a.min == b.min && a.max == b.max; });
    };
    if (!cover.empty() && std::none_of(all.begin(), all.end(), same)) all.push_back(std::move(cover));
  }
  return all;
}

}  // namespace eng
