/*
 * Checks how canvas scale, anchors, pivots and parent rectangles combine into a widget's screen
 * rectangle, then how scene files fill the widgets' fields. The layout tests build objects in code
 * and read ScreenRect again after changing the screen size or a scale, with no frame run between,
 * so the rectangle must follow the current values. The loading tests go through LoadNow or a
 * SceneBuilder and check fields by their reflected names, or the error text for a bad one. Screen
 * coordinates start at the bottom left, with y going up.
 */
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/ui/OpenCloseAnimation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

namespace {

using eng::UiRect;
using eng::Vec2;

// Compares corner by corner with a small tolerance, since scaled edges are products of floats. A
// failure is reported at these lines, so table tests add a SCOPED_TRACE to name the case.
void ExpectRect(const UiRect& actual, const UiRect& expected) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3);
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3);
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3);
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3);
}

// `match` weighs the width ratio against the height ratio: 0 takes the width, 1 the height, and
// values between blend the two.
struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesTheReferenceResolutionToTheScreen) {
  const ScaleCase& c = GetParam();
  EXPECT_NEAR(eng::Canvas::ScaleFactorFor(c.screen, {1024, 576}, c.match), c.scale, 1e-4);
}

// On a 2400 x 1080 screen the ratios are 2400 / 1024 = 2.34375 and 1080 / 576 = 1.875; at 0.5 the
// result is the square root of their product, 2.0963. A zero-sized screen gives 1, which keeps
// later sums free of a zero scale.
INSTANTIATE_TEST_SUITE_P(Table, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{1024, 576}, 0.5f, 1.0f},
                                           ScaleCase{{1920, 1080}, 0.5f, 1.875f},
                                           ScaleCase{{2400, 1080}, 0.0f, 2.34375f},   // width only
                                           ScaleCase{{2400, 1080}, 1.0f, 1.875f},     // height only
                                           ScaleCase{{2400, 1080}, 0.5f, 2.096314f},  // geometric mean
                                           ScaleCase{{2400, 1080}, 3.0f, 1.875f},     // match taken as 0..1
                                           ScaleCase{{0, 0}, 0.5f, 1.0f}));           // minimised window

// An expanding canvas is never narrower nor shorter than its reference: the smaller ratio scales it.
TEST(CanvasExpandTest, ScalesByTheSmallerRatio) {
  EXPECT_FLOAT_EQ(eng::Canvas::ExpandScaleFor({1024, 576}, {1024, 576}), 1);
  EXPECT_FLOAT_EQ(eng::Canvas::ExpandScaleFor({2560, 1080}, {1024, 576}), 1.875f);  // 21:9: by the height
  EXPECT_FLOAT_EQ(eng::Canvas::ExpandScaleFor({800, 600}, {1024, 576}), 0.78125f);  // 4:3: by the width
  // A portrait screen: 720 / 1024 = 0.703125 is far below 1280 / 576 = 2.22, so the width decides.
  EXPECT_FLOAT_EQ(eng::Canvas::ExpandScaleFor({720, 1280}, {1024, 576}), 0.703125f);
  EXPECT_FLOAT_EQ(eng::Canvas::ExpandScaleFor({0, 0}, {1024, 576}), 1);  // minimised window
}

// One widget's layout fields and the rectangle they must give on a 1024 x 576 and on a 1920 x 1080
// screen. `what` names the case in failure output.
struct LayoutCase {
  const char* what;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  UiRect at1024, at1920;
};

// The parameter is mixed in through WithParamInterface because UiTest already supplies the fixture
// base.
class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, PlacesTheWidgetOnTheScreen) {
  const LayoutCase& c = GetParam();
  eng::SceneObject* canvas = MakeCanvas();
  auto* rt = engine->CreateObject("W", canvas)->AddComponent<eng::RectTransform>();
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->anchoredPosition = c.position;
  rt->sizeDelta = c.size;

  SCOPED_TRACE(c.what);
  // This screen has the canvas's reference size, so the scale is 1 and the expected numbers are
  // canvas units.
  ExpectRect(rt->ScreenRect(), c.at1024);
  // Both ratios are 1.875 here, so the result does not depend on how the canvas weighs width
  // against height.
  eng::Application::SetScreenSize(1920, 1080);
  ExpectRect(rt->ScreenRect(), c.at1920);
}

// Size is the anchor span times the parent's size plus sizeDelta, and the pivot point sits at the
// anchor plus the position. For the top-right case the pivot is at (1024 - 10, 576 - 10) = (1014,
// 566), the widget's upper corner, so the lower one is (914, 516). For the stretched case the
// width is 1024 - 20 = 1004, leaving 10 on each side. The second rectangle is the first times
// 1.875.
INSTANTIATE_TEST_SUITE_P(
    Table, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100},
                   {{412, 238}, {612, 338}}, {{772.5f, 446.25f}, {1147.5f, 633.75f}}},
        LayoutCase{"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50},
                   {{10, 20}, {110, 70}}, {{18.75f, 37.5f}, {206.25f, 131.25f}}},
        LayoutCase{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50},
                   {{914, 516}, {1014, 566}}, {{1713.75f, 967.5f}, {1901.25f, 1061.25f}}},
        LayoutCase{"stretched with a margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20},
                   {{10, 10}, {1014, 566}}, {{18.75f, 18.75f}, {1901.25f, 1061.25f}}},
        LayoutCase{"bottom bar", {0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 40},
                   {{0, 5}, {1024, 45}}, {{0, 9.375f}, {1920, 84.375f}}}));

TEST_F(UiTest, ChildrenLayOutInsideTheirParentAndFollowItsScale) {
  eng::SceneObject* canvas = MakeCanvas();
  eng::SceneObject* panel = engine->CreateObject("Panel", canvas);
  // With nothing but a size set, the panel sits in the middle of the canvas, from (312, 188) to
  // (712, 388).
  panel->AddComponent<eng::RectTransform>()->sizeDelta = {400, 200};
  // A plain object in between passes its parent's rectangle through.
  eng::SceneObject* group = engine->CreateObject("Group", panel);
  // Stretched over the panel through the group, and 20 smaller each way, so it keeps a margin of
  // 10 on each side.
  auto* child = engine->CreateObject("Child", group)->AddComponent<eng::RectTransform>();
  child->anchorMin = {0, 0};
  child->anchorMax = {1, 1};
  child->sizeDelta = {-20, -20};

  ExpectRect(child->ScreenRect(), {{322, 198}, {702, 378}});
  panel->transform().localScale = {0.5f, 0.5f, 1};  // around the panel's pivot (512, 288)
  // Distances from (512, 288) are halved: the left edge was 190 away and is now 95 away, at 417.
  ExpectRect(child->ScreenRect(), {{417, 243}, {607, 333}});
  eng::Application::SetScreenSize(1920, 1080);
  ExpectRect(child->ScreenRect(), {{417 * 1.875f, 243 * 1.875f}, {607 * 1.875f, 333 * 1.875f}});
}

// Toggle is never called, so the animation is at progress 0, where its effect on the layout is
// strongest.
TEST_F(UiTest, AnOpenCloseAnimationMovesAndScalesItsWidget) {
  eng::SceneObject* canvas = MakeCanvas();
  eng::SceneObject* panel = engine->CreateObject("Panel", canvas);
  panel->AddComponent<eng::RectTransform>()->sizeDelta = {400, 200};
  auto* anim = panel->AddComponent<eng::OpenCloseAnimation>();
  anim->easing = eng::Easing::Linear;
  anim->kind = eng::OpenCloseKind::Slide;
  anim->slideOffset = {0, -600};
  // The centred panel spans y from 188 to 388; the full slide offset of -600 moves that to -412
  // and -212.
  ExpectRect(panel->GetComponent<eng::RectTransform>()->ScreenRect(), {{312, -412}, {712, -212}});
  anim->kind = eng::OpenCloseKind::Scale;
  // At scale 0 the rectangle shrinks to a point at the panel's pivot, the middle of the canvas.
  ExpectRect(panel->GetComponent<eng::RectTransform>()->ScreenRect(), {{512, 288}, {512, 288}});
}

// Without a canvas above it there is no scale or parent area to lay out in, so the answer is an
// empty rectangle and not an error.
TEST_F(UiTest, AnObjectOutsideACanvasIsNoWidget) {
  auto* rt = engine->CreateObject("Loose")->AddComponent<eng::RectTransform>();
  EXPECT_EQ(rt->ScreenRect(), UiRect{});
  EXPECT_EQ(rt->GetCanvas(), nullptr);
}

// Reads a field by its component and field names, through the same reflection data that names them
// in scene files. A missing component or field gives an empty Value; the object itself must not be
// null.
eng::Value Read(eng::SceneObject* o, const char* type, const char* field) {
  eng::Component* c = o->GetComponent(type);
  if (!c) return {};
  const eng::FieldInfo* f = c->Type().Field(field);
  return f ? f->get(*c) : eng::Value();
}

TEST_F(UiTest, SceneFilesSetEveryWidgetAndTheRunnerReadsThemByName) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  eng::SceneObject* health = engine->Find("Canvas/Health");
  // An ASSERT, because the lines below use the pointer and a failed lookup has to end the test
  // here.
  ASSERT_NE(health, nullptr);
  auto* image = health->GetComponent<eng::Image>();
  EXPECT_EQ(image->sprite, (eng::AssetId{"sprite", "bar"}));
  EXPECT_EQ(image->fillMethod, eng::FillMethod::Horizontal);
  EXPECT_EQ(image->FillOriginOrDefault(), 1);
  EXPECT_FALSE(image->raycastTarget);
  EXPECT_EQ(image->GetInt("_EffectAmount"), 1);
  EXPECT_FLOAT_EQ(image->GetFloat("_Glow"), 0.5f);
  EXPECT_DOUBLE_EQ(Read(health, "Image", "fillAmount").AsNumber(), 0.75);
  // Both sides go through Value::ToString, so the colours are compared as text, with alpha as 128
  // of 255.
  EXPECT_EQ(Read(health, "Image", "color").ToString(), eng::Value(eng::Color{1, 0, 0, 128 / 255.f}).ToString());
  // An enum field reads back as its name and not as a number.
  EXPECT_EQ(Read(health, "Image", "fillMethod").AsString(), "horizontal");
  // The bar is 300 x 30, set 20 from the left edge and 20 below the top: 576 - 20 = 556.
  ExpectRect(health->GetComponent<eng::RectTransform>()->ScreenRect(), {{20, 526}, {320, 556}});

  eng::SceneObject* caption = engine->Find("Canvas/Play/Caption");
  EXPECT_EQ(Read(caption, "Text", "text").AsString(), "PLAY");
  EXPECT_EQ(caption->GetComponent<eng::Text>()->alignment, eng::TextAlignment::MiddleCenter);
  EXPECT_TRUE(Read(engine->Find("Canvas/Play"), "Button", "interactable").AsBool());
  EXPECT_EQ(engine->Find("Canvas/Play")->GetComponent<eng::OpenCloseAnimation>()->easing, eng::Easing::BackOut);

  // The value is clamped and rounded whatever order the fields were written in.
  eng::SceneObject* zoom = engine->Find("Canvas/Zoom");
  EXPECT_DOUBLE_EQ(Read(zoom, "Slider", "value").AsNumber(), 4.0);
  EXPECT_EQ(zoom->GetComponent<eng::Slider>()->direction, eng::SliderDirection::BottomToTop);

  auto* background = engine->Find("Background")->GetComponent<eng::SpriteRenderer>();
  EXPECT_EQ(background->WorldSize(), Vec2(20, 10));
  EXPECT_EQ(background->sortingOrder, -1);

  // The button's click event was wired in the file.
  Tap({512, 288});
  EXPECT_EQ(engine->Find("Canvas/Label"), nullptr);
}

// `component` is the JSON text of one component, and `error` is a part of the message it must
// cause.
struct BadFieldCase {
  const char* component;
  const char* error;
};

class BadUiFieldTest : public UiTest, public ::testing::WithParamInterface<BadFieldCase> {};

TEST_P(BadUiFieldTest, IsALoadErrorNamingTheField) {
  // The closing text ends, from the inside out, the component list, W, the child list, Canvas, the
  // object list and the document. A table entry must therefore be a complete JSON object.
  const std::string json = std::string(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}],
      "children": [{"name": "W", "components": [)") + GetParam().component + "]}]}]}";
  // nlohmann::json throws on malformed text, so a typing slip in the table fails here and is not
  // mistaken for a field error.
  auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(json));
  eng::SceneBuilder builder(*engine, "scenes/Test.json", eng::SceneBuilder::WorldScope::PersistentOnly);
  EXPECT_FALSE(builder.BuildScene(doc));
  // front() on an empty list is undefined, so the test must stop here if no error was recorded.
  ASSERT_FALSE(builder.Errors().empty());
  EXPECT_THAT(builder.Errors().front(), ::testing::HasSubstr(GetParam().error));
}

// The cases cover names outside an enum, a number where a name belongs, a fraction for a
// whole-number material value and a list where values by name are needed. The first also pins down
// the object path and the full list of choices.
INSTANTIATE_TEST_SUITE_P(
    Table, BadUiFieldTest,
    ::testing::Values(
        BadFieldCase{R"({"type": "Image", "fillMethod": "diagonal"})",
                     "object \"Canvas/W\", field \"Image.fillMethod\": expected one of \"none\", \"horizontal\", "
                     "\"vertical\", \"radial360\""},
        BadFieldCase{R"({"type": "Image", "fillMethod": 2})", "field \"Image.fillMethod\": expected one of"},
        BadFieldCase{R"({"type": "Image", "materialInts": {"_EffectAmount": 0.5}})",
                     "field \"Image.materialInts\": material value \"_EffectAmount\" needs a whole number"},
        BadFieldCase{R"({"type": "Image", "materialFloats": [1]})",
                     "field \"Image.materialFloats\": expected the material's values by name"},
        BadFieldCase{R"({"type": "Text", "alignment": "centre"})", "field \"Text.alignment\": expected one of"},
        BadFieldCase{R"({"type": "OpenCloseAnimation", "kind": "spin"})",
                     "field \"OpenCloseAnimation.kind\": expected one of \"fade\", \"scale\", \"slide\""},
        BadFieldCase{R"({"type": "OpenCloseAnimation", "easing": "wobbly"})",
                     "field \"OpenCloseAnimation.easing\": expected one of \"linear\""},
        BadFieldCase{R"({"type": "PositionTween", "clock": "wall"})",
                     "field \"PositionTween.clock\": expected one of \"real\", \"game\""}));

TEST_F(UiTest, AFillOriginTheFillMethodDoesNotHaveIsReportedAndTakenAsZero) {
  eng::SceneObject* canvas = MakeCanvas();
  eng::SceneObject* bar = engine->CreateObject("Bar");
  // Kept inactive until the fill fields are set, so the image first becomes active with the bad
  // origin already in place.
  bar->SetActive(false);
  bar->transform().SetParent(&canvas->transform(), false);
  auto* image = bar->AddComponent<eng::Image>();
  image->fillMethod = eng::FillMethod::Vertical;
  image->fillOrigin = 3;
  bar->SetActive(true);
  EXPECT_EQ(image->FillOriginOrDefault(), 0);
  // The line must appear once, and its path shows that the object was already under the canvas
  // when it was logged.
  EXPECT_EQ(eng::Log::Count("Image on \"Canvas/Bar\": fillOrigin 3 does not exist for the fill method \"vertical\""), 1);
}

}  // namespace
