#include "platform/render/gl/InkCover.h"

#include <algorithm>

namespace eng {

std::vector<InkCover::Box> InkCover::Of(const uint8_t* rgba, int width, int height, Vec2 from, Vec2 to, int cells) {
  if (cells <= 0 || cells > std::min(width, height)) return {};
  const int size[2] = {width, height};
  const auto alpha = [&](int x, int y) {
    return rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
  };
  // The cells' edges along each axis: one cell is the box round the ink (a texel to spare), more are
  // cells of equal size.
  std::vector<int> edges[2];
  if (cells == 1) {
    int low[2] = {width, height}, high[2] = {0, 0};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (alpha(x, y) != 0) {
          const int at[2] = {x, y};
          for (int axis = 0; axis < 2; ++axis) {
            low[axis] = std::min(low[axis], std::max(at[axis] - 1, 0));
            high[axis] = std::max(high[axis], std::min(at[axis] + 2, size[axis]));
          }
        }
    if (high[0] <= low[0]) return {};
    for (int axis = 0; axis < 2; ++axis) edges[axis] = {low[axis], high[axis]};
  } else {
    for (int axis = 0; axis < 2; ++axis)
      for (int cell = 0; cell <= cells; ++cell) edges[axis].push_back(cell * size[axis] / cells);
  }
  // The cell of each column and row (-1 outside them); a cell holds ink when a pixel within a texel of
  // it has some.
  std::vector<int> cellOf[2];
  for (int axis = 0; axis < 2; ++axis) {
    cellOf[axis].assign(static_cast<size_t>(size[axis]), -1);
    for (int cell = 0; cell < cells; ++cell)
      for (int i = edges[axis][static_cast<size_t>(cell)]; i < edges[axis][static_cast<size_t>(cell) + 1]; ++i)
        cellOf[axis][static_cast<size_t>(i)] = cell;
  }
  std::vector<std::vector<bool>> inked(static_cast<size_t>(cells), std::vector<bool>(static_cast<size_t>(cells)));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (alpha(x, y) == 0) continue;
      for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny)
        for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
          const int cx = cellOf[0][static_cast<size_t>(nx)], cy = cellOf[1][static_cast<size_t>(ny)];
          if (cx >= 0 && cy >= 0) inked[static_cast<size_t>(cy)][static_cast<size_t>(cx)] = true;
        }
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

std::vector<std::vector<InkCover::Box>> InkCover::All(const uint8_t* rgba, int width, int height, Vec2 from, Vec2 to) {
  std::vector<std::vector<Box>> all;
  for (const int cells : kGrids) {
    std::vector<Box> cover = Of(rgba, width, height, from, to, cells);
    const auto same = [&](const std::vector<Box>& other) {
      return std::equal(cover.begin(), cover.end(), other.begin(), other.end(),
                        [](const Box& a, const Box& b) { return a.min == b.min && a.max == b.max; });
    };
    if (!cover.empty() && std::none_of(all.begin(), all.end(), same)) all.push_back(std::move(cover));
  }
  return all;
}

}  // namespace eng
