#include "platform/render/gl/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/engine/Log.h"
#include "platform/render/gl/PngFile.h"
#include "platform/render/gl/SpritePainter.h"

namespace eng {
namespace {

using P = SpritePainter;
constexpr float kPi = 3.14159265358979f;
const glm::vec4 kWhite(1, 1, 1, 1);

glm::vec4 Grey(float v, float a = 1) { return {v, v, v, a}; }

// `p` turned by `degrees` about the sprite's centre (to draw a shape turned the other way).
Vec2 Turn(Vec2 p, float degrees) {
  const float a = -degrees * kPi / 180;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

void Arrow(P& s, float degrees) {
  s.Fill(
      [=](Vec2 p) {
        const Vec2 q = Turn(p, degrees);
        return std::min(P::Triangle(q, {-0.1f, 0.8f}, {0.9f, 0}, {-0.1f, -0.8f}),
                        P::Box(q, {-0.45f, 0}, {0.4f, 0.26f}));
      },
      kWhite);
}

struct Recipe {
  const char* name;
  int width, height;
  float border;
  std::function<void(P&)> paint;
};

// Sprites are white unless they have colours of their own (coin, menu background), so that the
// image colour of the scene tints them.
std::vector<Recipe> Recipes() {
  return {
      {"rounded", 128, 128, 40,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {1, 1}, 0.5f); }, kWhite);
       }},
      {"panel", 128, 128, 40,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {1, 1}, 0.45f); }, Grey(0.7f));
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {0.93f, 0.93f}, 0.39f); }, kWhite);
       }},
      {"button", 128, 128, 44,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {1, 1}, 0.55f); }, Grey(0.62f));
         s.Fill(
             [](Vec2 p) {
               return P::Box(p, {0, 0}, {0.92f, 0.92f}, 0.48f);
             },
             [](Vec2 p) { return Grey(0.8f + 0.2f * (p.y + 1) / 2); });
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0.45f}, {0.8f, 0.32f}, 0.3f); }, Grey(1, 0.22f));
       }},
      {"bar", 128, 32, 15,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {4, 1}, 1); }, kWhite);
       }},
      {"circle", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 1); }, kWhite);
       }},
      {"ring", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Ring(p, {0, 0}, 0.86f, 0.22f); }, kWhite);
       }},
      {"knob", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 1); }, Grey(0.6f));
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 0.84f); }, kWhite);
         s.Fill([](Vec2 p) { return P::Circle(p, {-0.22f, 0.28f}, 0.34f); }, Grey(1, 0.35f));
       }},
      {"coin", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 1); }, glm::vec4(0.66f, 0.43f, 0.08f, 1));
         s.Fill(
             [](Vec2 p) {
               return P::Circle(p, {0, 0}, 0.86f);
             },
             [](Vec2 p) {
               return glm::mix(glm::vec4(0.93f, 0.62f, 0.1f, 1), glm::vec4(1, 0.86f, 0.3f, 1), (p.y + 1) / 2);
             });
         s.Fill([](Vec2 p) { return P::Ring(p, {0, 0}, 0.68f, 0.07f); }, glm::vec4(0.78f, 0.52f, 0.08f, 1));
         s.Fill([](Vec2 p) { return P::Star(p, {0, -0.03f}, 5, 0.5f, 0.22f); }, glm::vec4(0.8f, 0.54f, 0.09f, 1));
         s.Fill([](Vec2 p) { return P::Segment(p, {-0.55f, 0.15f}, {-0.25f, 0.55f}, 0.12f); }, Grey(1, 0.5f));
       }},
      {"star", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Star(p, {0, -0.05f}, 5, 1, 0.45f); }, kWhite);
       }},
      {"heart", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min({P::Circle(p, {-0.45f, 0.3f}, 0.5f), P::Circle(p, {0.45f, 0.3f}, 0.5f),
                                P::Triangle(p, {-0.93f, 0.15f}, {0.93f, 0.15f}, {0, -0.9f})});
             },
             kWhite);
       }},
      {"lock", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return std::max(P::Ring(p, {0, 0.3f}, 0.42f, 0.17f), 0.2f - p.y); }, kWhite);
         s.Fill([](Vec2 p) { return P::Box(p, {0, -0.38f}, {0.7f, 0.52f}, 0.12f); }, kWhite);
         s.Erase([](Vec2 p) {
           return std::min(P::Circle(p, {0, -0.25f}, 0.14f), P::Box(p, {0, -0.5f}, {0.06f, 0.2f}));
         });
       }},
      {"crosshair", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min({P::Segment(p, {0, 0.3f}, {0, 0.85f}, 0.1f),
                                P::Segment(p, {0, -0.3f}, {0, -0.85f}, 0.1f),
                                P::Segment(p, {0.3f, 0}, {0.85f, 0}, 0.1f),
                                P::Segment(p, {-0.3f, 0}, {-0.85f, 0}, 0.1f), P::Circle(p, {0, 0}, 0.07f)});
             },
             kWhite);
       }},
      {"scope", 256, 256, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {2, 2}); }, Grey(0));
         s.Erase([](Vec2 p) { return P::Circle(p, {0, 0}, 0.97f); });
         s.Fill(
             [](Vec2 p) {
               float d = std::min(P::Segment(p, {-1, 0}, {1, 0}, 0.008f), P::Segment(p, {0, -1}, {0, 1}, 0.008f));
               for (float end : {-1.f, 1.f}) {
                 d = std::min(d, P::Segment(p, {end * 0.45f, 0}, {end * 0.98f, 0}, 0.04f));
                 d = std::min(d, P::Segment(p, {0, end * 0.45f}, {0, end * 0.98f}, 0.04f));
                 for (float step : {0.1f, 0.2f, 0.3f}) {
                   d = std::min(d, P::Circle(p, {end * step, 0}, 0.013f));
                   d = std::min(d, P::Circle(p, {0, end * step}, 0.013f));
                 }
               }
               return d;
             },
             Grey(0));
         s.Fill([](Vec2 p) { return P::Ring(p, {0, 0}, 0.97f, 0.03f); }, Grey(0.1f));
       }},
      {"arrow_right", 128, 128, 0, [](P& s) { Arrow(s, 0); }},
      {"arrow_up", 128, 128, 0, [](P& s) { Arrow(s, 90); }},
      {"arrow_left", 128, 128, 0, [](P& s) { Arrow(s, 180); }},
      {"arrow_down", 128, 128, 0, [](P& s) { Arrow(s, 270); }},
      {"pause", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Box(p, {-0.36f, 0}, {0.2f, 0.75f}, 0.06f),
                               P::Box(p, {0.36f, 0}, {0.2f, 0.75f}, 0.06f));
             },
             kWhite);
       }},
      {"play", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Triangle(p, {-0.55f, 0.8f}, {0.85f, 0}, {-0.55f, -0.8f}); }, kWhite);
       }},
      {"home", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Triangle(p, {-0.95f, 0.1f}, {0, 0.9f}, {0.95f, 0.1f}),
                               P::Box(p, {0, -0.42f}, {0.62f, 0.52f}));
             },
             kWhite);
         s.Erase([](Vec2 p) { return P::Box(p, {0, -0.62f}, {0.17f, 0.32f}); });
       }},
      {"replay", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               const float ring = P::Ring(p, {0, 0}, 0.62f, 0.2f);
               const float gap = P::Triangle(p, {0, 0}, {0.2f, 1.2f}, {1.2f, 0.6f});
               return std::min(std::max(ring, -gap), P::Triangle(p, {0.05f, 0.98f}, {0.05f, 0.26f}, {0.5f, 0.62f}));
             },
             kWhite);
       }},
      {"close", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Segment(p, {-0.68f, -0.68f}, {0.68f, 0.68f}, 0.28f),
                               P::Segment(p, {-0.68f, 0.68f}, {0.68f, -0.68f}, 0.28f));
             },
             kWhite);
       }},
      {"check", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Segment(p, {-0.75f, 0.05f}, {-0.25f, -0.5f}, 0.26f),
                               P::Segment(p, {-0.25f, -0.5f}, {0.8f, 0.65f}, 0.26f));
             },
             kWhite);
       }},
      {"gear", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               float d = P::Circle(p, {0, 0}, 0.64f);
               for (int i = 0; i < 8; ++i)
                 d = std::min(d, P::Box(Turn(p, 45.0f * static_cast<float>(i)), {0.74f, 0}, {0.2f, 0.15f}, 0.04f));
               return d;
             },
             kWhite);
         s.Erase([](Vec2 p) { return P::Circle(p, {0, 0}, 0.28f); });
       }},
      {"gift", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, -0.32f}, {0.78f, 0.58f}, 0.05f); }, kWhite);
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0.36f}, {0.9f, 0.18f}, 0.05f); }, kWhite);
         s.Fill([](Vec2 p) { return P::Box(p, {0, -0.1f}, {0.14f, 0.82f}); }, Grey(0.65f));
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Ring(p, {-0.26f, 0.72f}, 0.2f, 0.1f), P::Ring(p, {0.26f, 0.72f}, 0.2f, 0.1f));
             },
             kWhite);
       }},
      {"bullet", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Segment(p, {0, -0.72f}, {0, 0.48f}, 0.5f); }, kWhite);
         s.Erase([](Vec2 p) { return P::Box(p, {0, -0.3f}, {0.4f, 0.04f}); });
       }},
      {"grenade", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {0, -0.18f}, 0.7f); }, kWhite);
         s.Fill([](Vec2 p) { return P::Box(p, {0.08f, 0.62f}, {0.22f, 0.16f}, 0.05f); }, kWhite);
         s.Fill([](Vec2 p) { return P::Ring(p, {-0.38f, 0.7f}, 0.18f, 0.08f); }, kWhite);
         s.Erase([](Vec2 p) {
           return std::min(P::Box(p, {0, -0.18f}, {0.8f, 0.035f}), P::Box(p, {0, -0.18f}, {0.035f, 0.8f}));
         });
       }},
      {"bomb", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {-0.12f, -0.18f}, 0.72f); }, kWhite);
         s.Fill([](Vec2 p) { return P::Segment(p, {0.3f, 0.4f}, {0.58f, 0.72f}, 0.14f); }, kWhite);
         s.Fill([](Vec2 p) { return P::Star(p, {0.72f, 0.84f}, 6, 0.26f, 0.1f); }, kWhite);
       }},
      {"radar", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 0.97f); }, Grey(1, 0.22f));
         s.Fill(
             [](Vec2 p) {
               return std::min({P::Ring(p, {0, 0}, 0.95f, 0.05f), P::Ring(p, {0, 0}, 0.63f, 0.035f),
                                P::Ring(p, {0, 0}, 0.31f, 0.035f), P::Segment(p, {-0.95f, 0}, {0.95f, 0}, 0.02f),
                                P::Segment(p, {0, -0.95f}, {0, 0.95f}, 0.02f)});
             },
             kWhite);
       }},
      {"blip", 64, 64, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 1); }, Grey(1, 0.35f));
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 0.55f); }, kWhite);
       }},
      {"health", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Box(p, {0, 0}, {0.3f, 0.85f}, 0.08f), P::Box(p, {0, 0}, {0.85f, 0.3f}, 0.08f));
             },
             kWhite);
       }},
      {"video", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Box(p, {-0.22f, 0}, {0.64f, 0.48f}, 0.12f),
                               P::Triangle(p, {0.3f, 0}, {0.95f, 0.45f}, {0.95f, -0.45f}));
             },
             kWhite);
       }},
      {"info", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Circle(p, {0, 0.56f}, 0.17f), P::Box(p, {0, -0.28f}, {0.15f, 0.5f}, 0.06f));
             },
             kWhite);
       }},
      {"sound", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               const float speaker = std::min(P::Box(p, {-0.62f, 0}, {0.2f, 0.28f}),
                                              P::Triangle(p, {-0.62f, 0}, {0.05f, 0.72f}, {0.05f, -0.72f}));
               const float waves = std::min(P::Ring(p, {0, 0}, 0.45f, 0.11f), P::Ring(p, {0, 0}, 0.78f, 0.11f));
               return std::min(speaker, std::max(waves, 0.25f - p.x + std::abs(p.y) * 0.3f));
             },
             kWhite);
       }},
      {"music", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min({P::Circle(p, {-0.32f, -0.55f}, 0.28f),
                                P::Segment(p, {-0.08f, -0.55f}, {-0.08f, 0.76f}, 0.12f),
                                P::Segment(p, {-0.08f, 0.76f}, {0.5f, 0.45f}, 0.14f)});
             },
             kWhite);
       }},
      {"shop", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Box(p, {0, -0.28f}, {0.7f, 0.58f}, 0.12f),
                               std::max(P::Ring(p, {0, 0.32f}, 0.34f, 0.12f), 0.3f - p.y));
             },
             kWhite);
       }},
      {"marker", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(P::Circle(p, {0, 0.28f}, 0.56f),
                               P::Triangle(p, {-0.49f, 0.02f}, {0.49f, 0.02f}, {0, -0.95f}));
             },
             kWhite);
         s.Erase([](Vec2 p) { return P::Circle(p, {0, 0.28f}, 0.22f); });
       }},
      {"target", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return std::min(
                   {P::Ring(p, {0, 0}, 0.86f, 0.16f), P::Ring(p, {0, 0}, 0.5f, 0.16f), P::Circle(p, {0, 0}, 0.18f)});
             },
             kWhite);
       }},
      {"vignette", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return P::Box(p, {0, 0}, {2, 2});
             },
             [](Vec2 p) { return Grey(1, std::clamp((glm::length(p) - 0.45f) / 0.95f, 0.0f, 1.0f)); });
       }},
      {"gradient", 8, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               return P::Box(p, {0, 0}, {20, 20});
             },
             [](Vec2 p) { return Grey(1, std::clamp((p.y / 16 + 1) / 2, 0.0f, 1.0f)); });
       }},
      {"menu_bg", 256, 128, 0,
       [](P& s) {
         // Evening sky over two rows of hills: x spans -2..2, y -1..1.
         s.Fill(
             [](Vec2 p) {
               return P::Box(p, {0, 0}, {3, 2});
             },
             [](Vec2 p) {
               return glm::mix(glm::vec4(0.95f, 0.72f, 0.45f, 1), glm::vec4(0.22f, 0.36f, 0.62f, 1), (p.y + 1) / 2);
             });
         s.Fill([](Vec2 p) { return P::Circle(p, {0.9f, -0.05f}, 0.22f); }, glm::vec4(1, 0.93f, 0.7f, 1));
         s.Fill([](Vec2 p) { return p.y - (-0.3f + 0.18f * std::sin(p.x * 2.1f + 0.5f)); },
                glm::vec4(0.3f, 0.36f, 0.33f, 1));
         s.Fill([](Vec2 p) { return p.y - (-0.62f + 0.12f * std::sin(p.x * 3.3f + 2.0f)); },
                glm::vec4(0.16f, 0.22f, 0.18f, 1));
       }},
  };
}

constexpr int kAtlasSize = 1024;
constexpr int kPadding = 2;

}  // namespace

SpriteLibrary::SpriteLibrary(std::string contentDir) : contentDir_(std::move(contentDir)) { BuildAtlas(); }

std::vector<std::string> SpriteLibrary::GeneratedNames() {
  std::vector<std::string> names{"white"};
  for (const Recipe& r : Recipes()) names.emplace_back(r.name);
  return names;
}

// Shelf packing: sprites go left to right in rows as tall as the tallest sprite of the row.
void SpriteLibrary::BuildAtlas() {
  std::vector<uint8_t> atlas(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  int x = kPadding, y = kPadding, rowHeight = 0;
  auto place = [&](const std::string& name, int w, int h, float border, const std::vector<uint8_t>& rgba) {
    if (x + w + kPadding > kAtlasSize) {
      x = kPadding;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    if (y + h + kPadding > kAtlasSize) {
      Log::Error("Sprites: the atlas is full; \"" + name + "\" is drawn as a plain rectangle");
      return;
    }
    for (int row = 0; row < h; ++row)
      std::copy_n(&rgba[static_cast<size_t>(row) * static_cast<size_t>(w) * 4], static_cast<size_t>(w) * 4,
                  &atlas[(static_cast<size_t>(y + row) * kAtlasSize + static_cast<size_t>(x)) * 4]);
    Sprite s;
    // Half a texel in from the edge, so that smooth sampling never reads the neighbour.
    s.uvMin = Vec2((static_cast<float>(x) + 0.5f) / kAtlasSize, (static_cast<float>(y) + 0.5f) / kAtlasSize);
    s.uvMax = Vec2((static_cast<float>(x + w) - 0.5f) / kAtlasSize, (static_cast<float>(y + h) - 0.5f) / kAtlasSize);
    s.size = Vec2(static_cast<float>(w), static_cast<float>(h));
    s.border = border;
    generated_[name] = s;
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
  };

  place("white", 8, 8, 0, std::vector<uint8_t>(8 * 8 * 4, 255));
  for (const Recipe& r : Recipes()) {
    SpritePainter painter(r.width, r.height);
    r.paint(painter);
    place(r.name, r.width, r.height, r.border, painter.Rgba());
  }
  atlas_ = GlTexture(kAtlasSize, kAtlasSize, atlas.data());
  for (auto& [name, sprite] : generated_) sprite.texture = atlas_.Id();
  white_ = generated_["white"];
  // The solid fill samples the middle of the white square only.
  white_.uvMin = white_.uvMax = (white_.uvMin + white_.uvMax) * 0.5f;
}

const Sprite& SpriteLibrary::Get(const AssetId& id) {
  if (id.Empty()) return white_;
  if (const auto it = resolved_.find(id.name); it != resolved_.end()) return it->second;

  const std::string file = contentDir_ + "/sprites/" + id.name + ".png";
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    if (auto image = PngFile::Read(file, 4)) {
      // Files are stored top row first; textures want the bottom row first.
      const auto rowBytes = static_cast<size_t>(image->width) * 4;
      std::vector<uint8_t> flipped(image->pixels.size());
      for (int row = 0; row < image->height; ++row)
        std::copy_n(&image->pixels[static_cast<size_t>(image->height - 1 - row) * rowBytes], rowBytes,
                    &flipped[static_cast<size_t>(row) * rowBytes]);
      files_.emplace_back(image->width, image->height, flipped.data());
      Sprite s;
      s.texture = files_.back().Id();
      s.size = Vec2(static_cast<float>(image->width), static_cast<float>(image->height));
      return resolved_[id.name] = s;
    }
  }
  if (const auto it = generated_.find(id.name); it != generated_.end()) return resolved_[id.name] = it->second;
  Log::Warning("Sprites: no sprite \"" + id.name + "\" (none painted in code, no " + file +
               "); it is drawn as a plain rectangle");
  return resolved_[id.name] = white_;
}

}  // namespace eng
