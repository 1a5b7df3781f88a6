#include "platform/render/gl/InkCover.h"

#include <algorithm>

namespace eng {

std::vector<InkCover::Box> InkCover::Of(const uint8_t* rgba, int width, int height, Vec2 from, Vec2 to) {
  if (width <= 0 || height <= 0) return {};
  const auto edge = [](int cell, int size) { return cell * size / kCells; };
  // The cell of each column and row; a cell holds ink when a pixel within a texel of it has some.
  const auto cells = [&](int size) {
    std::vector<int> of(static_cast<size_t>(size));
    for (int cell = 0; cell < kCells; ++cell)
      for (int i = edge(cell, size); i < edge(cell + 1, size); ++i) of[static_cast<size_t>(i)] = cell;
    return of;
  };
  const std::vector<int> column = cells(width), line = cells(height);
  bool inked[kCells][kCells] = {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] == 0) continue;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx)
          inked[line[static_cast<size_t>(ny)]][column[static_cast<size_t>(nx)]] = true;
    }
  // Runs of inked cells along each row of cells, a run joined to the one below it when they match.
  std::vector<Box> boxes;
  std::vector<size_t> below;  // the boxes of the row below, open to be grown upward
  for (int cy = 0; cy < kCells; ++cy) {
    std::vector<size_t> open;
    for (int cx = 0; cx < kCells;) {
      if (!inked[cy][cx]) {
        ++cx;
        continue;
      }
      int end = cx;
      while (end < kCells && inked[cy][end]) ++end;
      const Vec2 min(static_cast<float>(edge(cx, width)), static_cast<float>(edge(cy, height)));
      const Vec2 max(static_cast<float>(edge(end, width)), static_cast<float>(edge(cy + 1, height)));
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

}  // namespace eng
