#include "platform/render/gl/SpriteAtlasImage.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/render/gl/Sprite.h"
#include "platform/render/gl/SpritePainter.h"
#include "platform/render/gl/SpriteRecipes.h"

namespace eng {
namespace {

// A recipe's picture and the rectangles that hold its ink.
struct Painted {
  std::vector<uint8_t> rgba;
  std::vector<std::vector<InkCover::Box>> ink;
};

// Each recipe into its own picture; the threads take the next recipe not yet taken.
std::vector<Painted> PaintAll(const std::vector<SpriteRecipes::Recipe>& recipes, int threads) {
  std::vector<Painted> pictures(recipes.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < recipes.size();) {
      const int w = recipes[i].width, h = recipes[i].height;
      SpritePainter painter(w, h);
      recipes[i].paint(painter);
      pictures[i].rgba = painter.Rgba();
      // A sprite drawn whole samples from the middle of its first texel to the middle of its last.
      const Vec2 half(0.5f), size(static_cast<float>(w), static_cast<float>(h));
      pictures[i].ink = InkCover::All(pictures[i].rgba.data(), w, h, half, size - half);
    }
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: fewer paint the same picture
    }
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  return pictures;
}

}  // namespace

// A browser page built without threads paints on its one thread, when the picture is taken.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

int SpriteAtlasImage::Threads() {
  return kThreads ? static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u)) : 1;
}

std::future<SpriteAtlasImage> SpriteAtlasImage::Start() {
  const auto paint = [] { return Paint(Threads()); };
  if (kThreads) {
    try {
      return std::async(std::launch::async, paint);
    } catch (const std::system_error&) {
      // No thread to be had: painted when taken, as in a page.
    }
  }
  return std::async(std::launch::deferred, paint);
}

SpriteAtlasImage SpriteAtlasImage::Paint(int threads) {
  std::vector<SpriteRecipes::Recipe> recipes = SpriteRecipes::Fixed();
  // Tallest first, so that the rows fill up.
  std::stable_sort(recipes.begin(), recipes.end(), [](const auto& a, const auto& b) { return a.height > b.height; });
  recipes.insert(recipes.begin(),
                 {"white", 8, 8, 0, [](SpritePainter& s) { s.Fill([](Vec2) { return -1.0f; }, glm::vec4(1)); }});
  std::vector<Painted> pictures = PaintAll(recipes, std::max(threads, 1));

  // Shelf packing: sprites go left to right in rows as tall as the tallest sprite of the row.
  SpriteAtlasImage image;
  image.rgba.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
  int x = kPadding, y = kPadding, rowHeight = 0;
  for (size_t i = 0; i < recipes.size(); ++i) {
    const SpriteRecipes::Recipe& r = recipes[i];
    const int w = r.width, h = r.height;
    if (x + w + kPadding > kWidth) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    if (y + h + kPadding > kHeight) {
      Log::Error("Sprites: the atlas is full; \"" + r.name + "\" is drawn as a plain rectangle");
      continue;
    }
    const std::vector<uint8_t>& rgba = pictures[i].rgba;
    for (int row = 0; row < h; ++row)
      std::copy_n(&rgba[static_cast<size_t>(row) * static_cast<size_t>(w) * 4], static_cast<size_t>(w) * 4,
                  &image.rgba[(static_cast<size_t>(y + row) * kWidth + static_cast<size_t>(x)) * 4]);
    image.placed[r.name] = {x, y, w, h, r.border, AllOpaque(rgba.data(), rgba.size() / 4), std::move(pictures[i].ink)};
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
  }
  image.freeTop = y + rowHeight + kPadding;
  return image;
}

}  // namespace eng
