/*
 * Describes sprites as recipes: a name, a size and a function that paints the picture on a
 * SpritePainter. Fixed returns the list of fixed ones, while ForName answers for aliases and for
 * numbered families such as weapon_3, whose number is captured in the paint function. The paint
 * functions build shapes from signed distances, where min joins, max intersects and max with a
 * negated distance cuts away. Fills and erasures are layered in call order, so moving one changes
 * the picture. Coordinates run from -1 to 1 along the shorter side and further along the longer
 * one.
 */
#include "platform/render/gl/SpriteRecipes.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

using P = SpritePainter;
constexpr float kPi = 3.14159265358979f;
const glm::vec4 kWhite(1, 1, 1, 1);

// With v at 1 and a low alpha this is a translucent white, used for gloss and halos.
glm::vec4 Grey(float v, float a = 1) { return {v, v, v, a}; }

// `p` turned by `degrees` about the sprite's centre (to draw a shape turned the other way).
Vec2 Turn(Vec2 p, float degrees) {
  // The sign is flipped because the point is moved, not the shape: a shape tested with the result
  // appears turned counter-clockwise by `degrees`. With 90, the point (0, 0.9) becomes (0.9, 0),
  // so an arrow defined as pointing right points up.
  const float a = -degrees * kPi / 180;
  return {p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)};
}

// Sky over two rows of hills: evening with the sun for the menu, plain or at night for other screens.
void Hills(P& s, bool sun, bool night) {
  const glm::vec4 low = night ? glm::vec4(0.16f, 0.2f, 0.28f, 1) : glm::vec4(0.95f, 0.72f, 0.45f, 1);
  const glm::vec4 high = night ? glm::vec4(0.04f, 0.06f, 0.1f, 1) : glm::vec4(0.22f, 0.36f, 0.62f, 1);
  // The box is larger than the sprite, which spans about -2 to 2 across at 256 by 128, so its
  // edges are never softened by anti-aliasing. The mix runs from `low` at the bottom to `high` at
  // the top.
  s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {3, 2}); }, [=](Vec2 p) { return glm::mix(low, high, (p.y + 1) / 2); });
  // Painted before the hills so that they hide its lower rim: the sun reaches down to -0.27, while
  // the far hills stand at about -0.18 at its centre.
  if (sun) s.Fill([](Vec2 p) { return P::Circle(p, {0.9f, -0.05f}, 0.22f); }, glm::vec4(1, 0.93f, 0.7f, 1));
  const float shade = night ? 0.4f : 1.0f;
  // Negative below the curve, so everything under the skyline is filled.
  s.Fill([](Vec2 p) { return p.y - (-0.3f + 0.18f * std::sin(p.x * 2.1f + 0.5f)); },
         glm::vec4(0.3f * shade, 0.36f * shade, 0.33f * shade, 1));
  // The nearer row is lower and darker and has to come second, since it covers the foot of the
  // first.
  s.Fill([](Vec2 p) { return p.y - (-0.62f + 0.12f * std::sin(p.x * 3.3f + 2.0f)); },
         glm::vec4(0.16f * shade, 0.22f * shade, 0.18f * shade, 1));
}

void Arrow(P& s, float degrees) {
  s.Fill(
      [=](Vec2 p) {
        const Vec2 q = Turn(p, degrees);
        // The shaft ends at x = -0.05, just past the head's base at -0.1, so the two overlap and
        // leave no gap. Turning the point once turns both parts together.
        return std::min(P::Triangle(q, {-0.1f, 0.8f}, {0.9f, 0}, {-0.1f, -0.8f}),
                        P::Box(q, {-0.45f, 0}, {0.4f, 0.26f}));
      },
      kWhite);
}

// The aiming marks drawn over the world: `shape` in white on a thin dark edge, which keeps them
// readable over bright sky and stays dark when the image's colour tints them.
void AimMark(P& s, const P::Shape& shape, float edge) {
  // Subtracting `edge` from a distance grows the shape by that much all round: 0.06 is nearly 4
  // pixels on a 128 pixel sprite. The dark layer must go first, or it would cover the white.
  // Capturing by reference works because Fill finishes painting before it returns.
  s.Fill([&](Vec2 p) { return shape(p) - edge; }, Grey(0, 0.45f));
  s.Fill(shape, kWhite);
}

// Four strokes on the axes between radius `from` and `to`, with a dot of radius `dot` in the middle.
float Cross(Vec2 p, float from, float to, float width, float dot) {
  // Segment has round ends, so each stroke reaches half of `width` beyond both radii: 0.3 to 0.85
  // at width 0.1 covers 0.25 to 0.9. `from` has to leave room for that and for the dot if a gap is
  // to show.
  return std::min({P::Segment(p, {0, from}, {0, to}, width), P::Segment(p, {0, -from}, {0, -to}, width),
                   P::Segment(p, {from, 0}, {to, 0}, width), P::Segment(p, {-from, 0}, {-to, 0}, width),
                   P::Circle(p, {0, 0}, dot)});
}

// Four strokes on the diagonals between radius `from` and `to`.
float DiagonalTicks(Vec2 p, float from, float to, float width) {
  float d = 1e9f;
  for (const Vec2 dir : {Vec2(1, 1), Vec2(-1, 1), Vec2(1, -1), Vec2(-1, -1)}) {
    // Scales the diagonal to length 1, so that `from` and `to` are true radii: without it a tick
    // to 0.9 would end at about 1.27, outside the inscribed circle.
    const Vec2 unit = dir * 0.70710678f;
    d = std::min(d, P::Segment(p, unit * from, unit * to, width));
  }
  return d;
}

// Sprites are white unless they have colours of their own (coin, menu background), so that the
// image colour of the scene tints them.
// The shop's guns, from a table of parts: 0 pistol, 1 shotgun, 2 SMG, 3 assault rifle, 4 machine gun,
// 5 marksman rifle, 6 sniper rifle, 7 heavy sniper.
struct Gun {
  float barrel;  // length from the receiver
  // Full width of the barrel's stroke, not half.
  float thickness;
  int magazine;  // 0 none, 1 straight, 2 curved, 3 box
  int scope;     // 0 none, 1 short, 2 long
  bool bipod;
  // Paints the stock in wood instead of metal and adds a fore-end, which stays in the metal
  // colour.
  bool wood;
  // A solid stock; false gives a thin frame of two strokes.
  bool fullStock;
};

// The index is the number in the name weapon_N. Entry 0 only holds the place, as the pistol has a
// painter of its own. Barrels must fit the 256 by 96 sprite, whose right edge is at about 2.67:
// the longest, 2.2, ends at about 2.52 with its round end and outline.
constexpr Gun kGuns[] = {
    {0, 0, 0, 0, false, false, false},       {1.7f, 0.15f, 0, 0, false, true, true},
    {0.7f, 0.1f, 1, 0, false, false, false}, {1.2f, 0.1f, 2, 0, false, false, true},
    {1.6f, 0.16f, 3, 0, true, false, true},  {1.7f, 0.1f, 1, 1, false, false, true},
    {2.0f, 0.09f, 0, 2, false, true, true},  {2.2f, 0.15f, 3, 2, true, false, true},
};

const glm::vec4 kMetal(0.2f, 0.21f, 0.23f, 1);
const glm::vec4 kEdge(0.62f, 0.65f, 0.68f, 1);
const glm::vec4 kWood(0.5f, 0.32f, 0.18f, 1);

void PaintPistol(P& s) {
  const auto shape = [](Vec2 p) {
    // The minus 15 degrees swings the foot of the grip back, away from the muzzle. The max keeps
    // only the part of the ring below y = 0.05, which makes the trigger guard.
    return std::min({P::Box(p, {0.15f, 0.3f}, {0.95f, 0.22f}, 0.05f),
                     P::Box(Turn(p, -15), {-0.55f, -0.35f}, {0.22f, 0.5f}, 0.06f),
                     std::max(P::Ring(p, {0.05f, -0.05f}, 0.2f, 0.06f), p.y - 0.05f)});
  };
  // The grown shape in the light colour goes underneath, so that 0.04 of it shows around the dark
  // metal as an outline.
  s.Fill([&](Vec2 p) { return shape(p) - 0.04f; }, kEdge);
  s.Fill(shape, kMetal);
}

void PaintGun(P& s, const Gun& g) {
  // The receiver's front is near x = 0.2, where the barrel starts; the bipod is placed from this
  // end, so it follows the barrel's length.
  const float muzzle = 0.2f + g.barrel;
  const auto stock = [g](Vec2 p) {
    if (!g.fullStock)
      return std::min(P::Segment(p, {-1.9f, 0.05f}, {-0.9f, 0.12f}, 0.07f),
                      P::Segment(p, {-1.9f, 0.05f}, {-1.85f, -0.35f}, 0.09f));
    // A four-sided stock made of two triangles that share the diagonal from its upper front corner
    // to its lower back one.
    return std::min(P::Triangle(p, {-0.9f, 0.25f}, {-2.3f, 0.18f}, {-2.3f, -0.42f}),
                    P::Triangle(p, {-0.9f, 0.25f}, {-2.3f, -0.42f}, {-0.9f, -0.05f}));
  };
  const auto metal = [=](Vec2 p) {
    float d = std::min({P::Box(p, {-0.35f, 0.08f}, {0.6f, 0.2f}, 0.04f),
                        P::Segment(p, {0.2f, 0.14f}, {muzzle, 0.14f}, g.thickness),
                        P::Box(Turn(p, -12), {-0.6f, -0.3f}, {0.12f, 0.28f}, 0.04f)});
    // The magazine kinds are exclusive, and 0 matches none of them. The curved one is a straight
    // box turned 18 degrees, which carries its lower end towards the muzzle.
    if (g.magazine == 1) d = std::min(d, P::Box(p, {0.0f, -0.4f}, {0.12f, 0.36f}, 0.03f));
    if (g.magazine == 2) d = std::min(d, P::Box(Turn(p, 18), {-0.02f, -0.4f}, {0.12f, 0.34f}, 0.05f));
    if (g.magazine == 3) d = std::min(d, P::Box(p, {0.05f, -0.3f}, {0.26f, 0.24f}, 0.04f));
    if (g.scope > 0) {
      // Both lengths are centred on x = -0.3, so the long tube spans -0.7 to 0.1 and the short one
      // -0.55 to -0.05. The two mounts at those last positions therefore reach either tube, and
      // they bridge the space down to the receiver.
      const float length = g.scope == 2 ? 0.8f : 0.5f;
      d = std::min(
          {d, P::Segment(p, {-0.3f - length / 2, 0.52f}, {-0.3f + length / 2, 0.52f}, g.scope == 2 ? 0.22f : 0.17f),
           P::Box(p, {-0.55f, 0.35f}, {0.05f, 0.1f}), P::Box(p, {-0.05f, 0.35f}, {0.05f, 0.1f})});
    }
    // Both legs start half a unit behind the muzzle and spread 0.3 to either side.
    if (g.bipod)
      d = std::min({d, P::Segment(p, {muzzle - 0.5f, 0.1f}, {muzzle - 0.8f, -0.62f}, 0.05f),
                    P::Segment(p, {muzzle - 0.5f, 0.1f}, {muzzle - 0.2f, -0.62f}, 0.05f)});
    // A stock that is not wooden joins the metal shape and is painted with it; a wooden one is
    // left out here and gets its own fill at the end.
    if (!g.wood)
      d = std::min(d, stock(p));
    else
      d = std::min(d, P::Box(p, {0.55f, 0.02f}, {0.4f, 0.1f}, 0.04f));  // fore-end under the barrel
    return d;
  };
  // The outline is taken round metal and stock together and painted first, so that no light line
  // is laid over the place where they meet.
  s.Fill([&](Vec2 p) { return std::min(metal(p), stock(p)) - 0.04f; }, kEdge);
  s.Fill(metal, kMetal);
  if (g.wood) s.Fill(stock, kWood);
}

// The stat card of a gun: four bars that grow along the shop's order.
void PaintWeaponInfo(P& s, int n) {
  s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {1.14f, 0.98f}, 0.1f); }, glm::vec4(0.09f, 0.13f, 0.17f, 0.94f));
  s.Fill(
      [](Vec2 p) {
        // A larger box minus a smaller one leaves a frame 0.03 wide.
        return std::max(P::Box(p, {0, 0}, {1.14f, 0.98f}, 0.1f), -P::Box(p, {0, 0}, {1.11f, 0.95f}, 0.08f));
      },
      glm::vec4(0.95f, 0.7f, 0.2f, 1));
  // Numbers beyond the eight guns are accepted by ForName, so they are held to the range here: 12
  // gives the same card as 7.
  const float k = static_cast<float>(std::clamp(n, 0, 7)) / 7.0f;
  // From the first gun to the last, damage goes from 0.25 to 0.95, range from 0.2 to 0.98 and
  // accuracy from 0.35 to 0.95, while fire rate falls from 0.75 to 0.3. Two guns break that fall:
  // number 4 has a full bar and number 2 gets 0.2 extra, about 0.82. The order must match
  // `labels`.
  const float values[4] = {0.25f + 0.7f * k, 0.2f + 0.78f * k, n == 4 ? 1.0f : 0.75f - 0.45f * k + (n == 2 ? 0.2f : 0),
                           0.35f + 0.6f * k};
  const char* labels[4] = {"DAMAGE", "RANGE", "FIRE RATE", "ACCURACY"};
  s.Text("STATS", {0, 0.74f}, 0.2f, glm::vec4(0.95f, 0.7f, 0.2f, 1));
  for (int i = 0; i < 4; ++i) {
    // Rows at 0.4, 0.02, -0.36 and -0.74; a fifth would fall below the card.
    const float y = 0.4f - 0.38f * static_cast<float>(i);
    s.Text(labels[i], {-0.55f, y}, 0.12f, kWhite, false);
    const float v = std::clamp(values[i], 0.05f, 1.0f);
    // The faint track shows the full length from x = 0 to 1, and the bar is laid over it.
    s.Fill([y](Vec2 p) { return P::Box(p, {0.5f, y}, {0.5f, 0.055f}, 0.05f); }, Grey(1, 0.15f));
    s.Fill(
        [y, v](Vec2 p) {
          // Centre and half width are both half the value, which pins the left end at x = 0: a
          // value of 0.75 spans 0 to 0.75.
          return P::Box(p, {v * 0.5f, y}, {v * 0.5f, 0.055f}, 0.05f);
        },
        glm::vec4(0.95f, 0.7f, 0.2f, 1));
  }
}

void PaintPrice(P& s, int coins) {
  // At 200 by 50 the sprite spans -4 to 4 across, so the plate leaves a margin of 0.05 on every
  // side.
  s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {3.95f, 0.95f}, 0.9f); }, glm::vec4(0.12f, 0.1f, 0.05f, 0.92f));
  s.Fill(
      [](Vec2 p) {
        return std::max(P::Box(p, {0, 0}, {3.95f, 0.95f}, 0.9f), -P::Box(p, {0, 0}, {3.85f, 0.85f}, 0.8f));
      },
      glm::vec4(0.95f, 0.72f, 0.2f, 1));
  // A price of zero shows a word in the middle and no coin.
  if (coins <= 0) {
    s.Text("FREE", {0, 0}, 1.1f, glm::vec4(1, 0.86f, 0.35f, 1));
    return;
  }
  s.Fill([](Vec2 p) { return P::Circle(p, {-2.9f, 0}, 0.62f); }, glm::vec4(0.7f, 0.46f, 0.08f, 1));
  s.Fill([](Vec2 p) { return P::Circle(p, {-2.9f, 0}, 0.5f); }, glm::vec4(1, 0.8f, 0.25f, 1));
  // Centred right of the middle to make room for the coin on the left.
  s.Text(std::to_string(coins), {0.45f, 0}, 1.1f, glm::vec4(1, 0.86f, 0.35f, 1));
}

void PaintGift(P& s, int day) {
  const glm::vec4 colors[7] = {{0.3f, 0.6f, 0.95f, 1}, {0.35f, 0.8f, 0.4f, 1},  {0.95f, 0.6f, 0.2f, 1},
                               {0.75f, 0.4f, 0.9f, 1}, {0.95f, 0.35f, 0.4f, 1}, {0.2f, 0.8f, 0.8f, 1},
                               {1, 0.8f, 0.2f, 1}};
  // Days count from 1. Day 0 takes the first colour and days past 7 the last.
  const glm::vec4 box = colors[std::clamp(day - 1, 0, 6)];
  // Size rises with the day, from about 0.83 on day 1 to 1 on day 7. The bow already reaches y =
  // 0.97 at full size, so there is hardly any room to grow further.
  const float grow = 0.8f + 0.2f * static_cast<float>(std::clamp(day, 1, 7)) / 7.0f;
  // Dividing the point by `grow` scales the shape about the sprite's centre, and multiplying the
  // result turns the distance back into sprite units. Without that, a box at 0.83 would report
  // distances about 1.2 times too large, which breaks the rule that Blend's block test and edge
  // softening depend on.
  s.Fill([=](Vec2 p) { return P::Box(p / grow, {0, -0.32f}, {0.78f, 0.58f}, 0.05f) * grow; }, box);
  s.Fill(
      [=](Vec2 p) {
        // The lid is wider than the box and, in the same colour at 85 percent brightness with
        // alpha unchanged, stands out from it.
        return P::Box(p / grow, {0, 0.36f}, {0.9f, 0.18f}, 0.05f) * grow;
      },
      box * glm::vec4(0.85f, 0.85f, 0.85f, 1));
  // The ribbon comes after box and lid because it runs over both.
  s.Fill([=](Vec2 p) { return P::Box(p / grow, {0, -0.1f}, {0.13f, 0.82f}) * grow; }, kWhite);
  s.Fill(
      [=](Vec2 p) {
        return std::min(P::Ring(p / grow, {-0.26f, 0.72f}, 0.2f, 0.1f), P::Ring(p / grow, {0.26f, 0.72f}, 0.2f, 0.1f)) *
               grow;
      },
      kWhite);
}

// The list is built afresh on each call, and its paint functions capture nothing, so a recipe can
// be copied and kept freely.
std::vector<SpriteRecipes::Recipe> FixedRecipes() {
  return {
      {"rounded", 128, 128, 40,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {1, 1}, 0.5f); }, kWhite);
       }},
      {"panel", 128, 128, 40,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {1, 1}, 0.45f); }, Grey(0.7f));
         // The white face is inset by 0.07 and its corner radius is smaller by nearly as much,
         // which keeps the grey rim about even round the corners.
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
         // A translucent gloss over the upper half, from y = 0.13 to 0.77; it must follow the face
         // to be seen.
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0.45f}, {0.8f, 0.32f}, 0.3f); }, Grey(1, 0.22f));
       }},
      {"bar", 128, 32, 15,
       [](P& s) {
         // The sprite is four times as wide as it is high, and a corner radius equal to half the
         // height makes the ends semicircles.
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {4, 1}, 1); }, kWhite);
       }},
      {"circle", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return P::Circle(p, {0, 0}, 1); }, kWhite);
       }},
      {"ring", 128, 128, 0,
       [](P& s) {
         // The width is centred on the radius, so the ring covers 0.75 to 0.97 and stays clear of
         // the sprite's edge.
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
               // Paint gets the point in sprite units, so (p.y + 1) / 2 is 0 at the bottom and 1
               // at the top.
               return glm::mix(glm::vec4(0.93f, 0.62f, 0.1f, 1), glm::vec4(1, 0.86f, 0.3f, 1), (p.y + 1) / 2);
             });
         s.Fill([](Vec2 p) { return P::Ring(p, {0, 0}, 0.68f, 0.07f); }, glm::vec4(0.78f, 0.52f, 0.08f, 1));
         s.Fill([](Vec2 p) { return P::Star(p, {0, -0.03f}, 5, 0.5f, 0.22f); }, glm::vec4(0.8f, 0.54f, 0.09f, 1));
         s.Fill([](Vec2 p) { return P::Segment(p, {-0.55f, 0.15f}, {-0.25f, 0.55f}, 0.12f); }, Grey(1, 0.5f));
       }},
      {"star", 128, 128, 0,
       [](P& s) {
         // A five-pointed star reaches 1 above its centre but only about 0.81 below it; moving it
         // down by 0.05 evens out the margins.
         s.Fill([](Vec2 p) { return P::Star(p, {0, -0.05f}, 5, 1, 0.45f); }, kWhite);
       }},
      {"heart", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               // Each circle reaches 0.05 past the middle, so the lobes meet, and the triangle
               // fills in the point below them.
               return std::min({P::Circle(p, {-0.45f, 0.3f}, 0.5f), P::Circle(p, {0.45f, 0.3f}, 0.5f),
                                P::Triangle(p, {-0.93f, 0.15f}, {0.93f, 0.15f}, {0, -0.9f})});
             },
             kWhite);
       }},
      {"lock", 128, 128, 0,
       [](P& s) {
         s.Fill([](Vec2 p) { return std::max(P::Ring(p, {0, 0.3f}, 0.42f, 0.17f), 0.2f - p.y); }, kWhite);
         s.Fill([](Vec2 p) { return P::Box(p, {0, -0.38f}, {0.7f, 0.52f}, 0.12f); }, kWhite);
         // The keyhole has to be cut after the body is filled, or that fill would close it again.
         s.Erase([](Vec2 p) {
           return std::min(P::Circle(p, {0, -0.25f}, 0.14f), P::Box(p, {0, -0.5f}, {0.06f, 0.2f}));
         });
       }},
      {"crosshair", 128, 128, 0, [](P& s) { s.Fill([](Vec2 p) { return Cross(p, 0.3f, 0.85f, 0.1f, 0.07f); }, kWhite); }},
      {"aim_cross", 128, 128, 0,
       [](P& s) { AimMark(s, [](Vec2 p) { return Cross(p, 0.3f, 0.85f, 0.1f, 0.07f); }, 0.06f); }},
      {"reticle", 128, 128, 0,
       [](P& s) { AimMark(s, [](Vec2 p) { return Cross(p, 0.14f, 0.96f, 0.034f, 0.06f); }, 0.035f); }},
      {"hit_marker", 128, 128, 0,
       [](P& s) { AimMark(s, [](Vec2 p) { return DiagonalTicks(p, 0.4f, 0.9f, 0.08f); }, 0.06f); }},
      {"kill_marker", 128, 128, 0,
       [](P& s) { AimMark(s, [](Vec2 p) { return DiagonalTicks(p, 0.25f, 0.95f, 0.12f); }, 0.06f); }},
      {"head_marker", 128, 128, 0,
       [](P& s) {
         AimMark(
             s,
             [](Vec2 p) {
               // The ring covers 0.76 to 0.88 and the four ticks cross it from inside to outside.
               float d = P::Ring(p, {0, 0}, 0.82f, 0.12f);
               for (const Vec2 tip : {Vec2(0, 1), Vec2(0, -1), Vec2(1, 0), Vec2(-1, 0)})
                 d = std::min(d, P::Segment(p, tip * 0.66f, tip * 0.97f, 0.06f));
               return d;
             },
             0.05f);
       }},
      {"scope", 256, 256, 0,
       [](P& s) {
         // Starts with opaque black over the whole sprite. The lens is then cut out and the
         // reticle drawn into the hole, so the erasure has to stay between the two fills.
         s.Fill([](Vec2 p) { return P::Box(p, {0, 0}, {2, 2}); }, Grey(0));
         s.Erase([](Vec2 p) { return P::Circle(p, {0, 0}, 0.97f); });
         s.Fill(
             [](Vec2 p) {
               // The lines are about one pixel wide at this size. With an even pixel count the
               // axis runs between two pixel rows, so each of the two gets about half coverage.
               float d = std::min(P::Segment(p, {-1, 0}, {1, 0}, 0.008f), P::Segment(p, {0, -1}, {0, 1}, 0.008f));
               for (float end : {-1.f, 1.f}) {
                 // Thicker posts on the outer part of each arm leave the fine lines and the dots
                 // alone near the centre.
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
         // Covers the edge of the cut at 0.97 with a slightly lighter rim.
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
         // The door ends at y = -0.94 exactly as the walls do, so it opens at the bottom.
         s.Erase([](Vec2 p) { return P::Box(p, {0, -0.62f}, {0.17f, 0.32f}); });
       }},
      {"replay", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               const float ring = P::Ring(p, {0, 0}, 0.62f, 0.2f);
               const float gap = P::Triangle(p, {0, 0}, {0.2f, 1.2f}, {1.2f, 0.6f});
               // The wedge is taken out of the ring before the arrowhead is joined on; cutting
               // afterwards would remove the arrowhead too. The tip is level with the ring's
               // centre line at 0.62 and points clockwise.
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
               // The strokes share the point (-0.25, -0.5), and their round ends make a smooth
               // joint.
               return std::min(P::Segment(p, {-0.75f, 0.05f}, {-0.25f, -0.5f}, 0.26f),
                               P::Segment(p, {-0.25f, -0.5f}, {0.8f, 0.65f}, 0.26f));
             },
             kWhite);
       }},
      {"gear", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               // The teeth are one box repeated every 45 degrees. They begin at radius 0.54,
               // inside the body's 0.64, so their roots are hidden.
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
         // The same layout as PaintGift at full size, but in white with a grey ribbon, so that a
         // tint leaves the ribbon visible.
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
         // The grooves are transparent cuts, not dark lines, so whatever is behind the sprite
         // shows through them.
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
         // A faint disc goes under the solid lines, which keeps what lies behind the sprite
         // visible between them.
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
         // A faint halo with a solid core on top.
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
               // Keeps the waves only where x exceeds 0.25 + 0.3 * |y|, a wedge opening to the
               // right: at y = 0.5 they start at x = 0.4. The speaker is joined after the cut and
               // so stays whole.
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
               // The handle is cut off at y = 0.3, exactly the top of the bag, so the two meet
               // there.
               return std::min(P::Box(p, {0, -0.28f}, {0.7f, 0.58f}, 0.12f),
                               std::max(P::Ring(p, {0, 0.32f}, 0.34f, 0.12f), 0.3f - p.y));
             },
             kWhite);
       }},
      {"marker", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               // The triangle's upper corners lie about 0.555 from the circle's centre, just
               // inside its radius of 0.56, so the sides run on from the round head without a
               // step.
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
               // Only 8 pixels wide, so the shorter side is the width and y runs from -16 to 16;
               // the box has to be this large to cover it, and the paint divides by 16 to get back
               // to -1 to 1. Alpha rises from 0 at the bottom to 1 at the top.
               return P::Box(p, {0, 0}, {20, 20});
             },
             [](Vec2 p) { return Grey(1, std::clamp((p.y / 16 + 1) / 2, 0.0f, 1.0f)); });
       }},
      {"menu_bg", 256, 128, 0, [](P& s) { Hills(s, true, false); }},
      {"glow", 128, 128, 0,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               // The paint's alpha is already 0 at radius 1, so the circle shows no edge. The
               // power makes it fall faster near the centre: at radius 0.5 it is about 0.35
               // instead of 0.5.
               return P::Circle(p, {0, 0}, 1);
             },
             [](Vec2 p) { return Grey(1, std::pow(std::clamp(1 - glm::length(p), 0.0f, 1.0f), 1.5f)); });
       }},
      {"bar_frame", 128, 32, 15,
       [](P& s) {
         s.Fill(
             [](Vec2 p) {
               // The shape of "bar" minus one inset by 0.2, which leaves a frame of about 3 pixels
               // with round ends.
               return std::max(P::Box(p, {0, 0}, {4, 1}, 1), -P::Box(p, {0, 0}, {3.8f, 0.8f}, 0.8f));
             },
             kWhite);
       }},
      {"menu_bg_plain", 256, 128, 0, [](P& s) { Hills(s, false, false); }},
      {"loading_bg", 256, 144, 0, [](P& s) { Hills(s, false, true); }},
      {"splash", 256, 144, 0,
       [](P& s) {
         // The scope emblem over a dark field.
         s.Fill(
             [](Vec2 p) {
               return P::Box(p, {0, 0}, {3, 2});
             },
             [](Vec2 p) {
               // The corners lie about 2.04 from the centre, beyond the 1.8 at which the fade
               // ends; the clamp stops mix from going past the darker colour there.
               return glm::mix(glm::vec4(0.1f, 0.16f, 0.22f, 1), glm::vec4(0.03f, 0.05f, 0.08f, 1),
                               std::clamp(glm::length(p) / 1.8f, 0.0f, 1.0f));
             });
         const glm::vec4 line(0.85f, 0.2f, 0.16f, 1);
         s.Fill([](Vec2 p) { return P::Ring(p, {0, 0}, 0.62f, 0.07f); }, line);
         s.Fill(
             [](Vec2 p) {
               return std::min({P::Segment(p, {-0.85f, 0}, {-0.2f, 0}, 0.05f),
                                P::Segment(p, {0.2f, 0}, {0.85f, 0}, 0.05f),
                                P::Segment(p, {0, -0.85f}, {0, -0.2f}, 0.05f),
                                P::Segment(p, {0, 0.2f}, {0, 0.85f}, 0.05f), P::Circle(p, {0, 0}, 0.05f)});
             },
             line);
       }},
  };
}

}  // namespace

std::vector<SpriteRecipes::Recipe> SpriteRecipes::Fixed() { return FixedRecipes(); }

// Returns nothing for names it cannot build, and that includes the fixed sprites' own names:
// "check" has no number and "aim_cross" no known family. Those are found through Fixed.
std::optional<SpriteRecipes::Recipe> SpriteRecipes::ForName(const std::string& name) {
  // Other names the scenes use for fixed sprites.
  const std::pair<const char*, const char*> aliases[] = {{"tick", "check"}, {"day_panel", "panel"}};
  for (const auto& [alias, real] : aliases)
    if (name == alias)
      for (Recipe r : FixedRecipes())
        if (r.name == real) {
          // The copy carries the name that was asked for, so "tick" yields the picture of "check"
          // under the name "tick".
          r.name = name;
          return r;
        }
  // "family_N" with N of one to six digits.
  const size_t cut = name.rfind('_');
  // Splitting at the last underscore lets "weapon_info_3" give the family "weapon_info". The limit
  // of 7 counts the underscore, so the number is at most 999999 and fits an int.
  if (cut == std::string::npos || cut + 1 == name.size() || name.size() - cut > 7) return std::nullopt;
  const std::string family = name.substr(0, cut), digits = name.substr(cut + 1);
  // Leaves digits alone, so stoi below cannot throw and n is never negative. Leading zeros pass:
  // "weapon_007" paints gun 7.
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  if (family != "weapon_info" && family != "weapon" && family != "price" && family != "gift") return std::nullopt;
  const int n = std::stoi(digits);
  if (family == "weapon") {
    // The number indexes the table directly, so an unknown gun is refused here; the other families
    // accept any number.
    if (n >= static_cast<int>(std::size(kGuns))) return std::nullopt;
    // The number is captured by value and the table has static storage, so the recipe stays valid
    // after this call returns.
    return Recipe{name, 256, 96, 0, [n](P& s) {
                    if (n == 0)
                      PaintPistol(s);
                    else
                      PaintGun(s, kGuns[n]);
                  }};
  }
  // The painters' coordinates are fitted to these proportions: 300 by 260 reaches about 1.15 to
  // either side, just beyond the card's 1.14.
  if (family == "weapon_info") return Recipe{name, 300, 260, 0, [n](P& s) { PaintWeaponInfo(s, n); }};
  if (family == "price") return Recipe{name, 200, 50, 0, [n](P& s) { PaintPrice(s, n); }};
  return Recipe{name, 128, 128, 0, [n](P& s) { PaintGift(s, n); }};
}

}  // namespace eng
