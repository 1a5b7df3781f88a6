/*
 * Checks scene loading from content files: when a scene change takes effect, what survives it, how
 * references and templates resolve, and how faulty scenes are refused. Most tests go through the
 * engine's scene manager, where Load and LoadAsync take effect in a later frame and LoadNow at
 * once. The table at the end feeds JSON directly to a SceneBuilder and compares the first error.
 * KeepAlive and Spawner are the components that the scene data refers to.
 */
#include "platform/engine/Reflect.h"
#include "platform/engine/SceneBuilder.h"
#include "tests/engine/EngineFixture.h"

namespace {

using eng::SceneObject;

// The persistent-singleton pattern: the first copy registers and survives, later copies remove themselves.
class KeepAlive : public eng::Component {
 public:
  // Static, so it outlives the engine of each test; the fixture resets it.
  static eng::Ref<KeepAlive> instance;
  std::string label;
  void OnCreate() override {
    // A handle whose target is gone counts as false, so after the first copy has died the next one
    // can take its place.
    if (instance && instance.Get() != this) {
      // The object lives on until the frame ends, so the return is needed to keep this copy from
      // registering itself as well.
      GetEngine().Destroy(&Object());
      return;
    }
    instance = this;
    GetEngine().DontDestroyOnLoad(&Object());
  }
};
eng::Ref<KeepAlive> KeepAlive::instance;

// Carries one field of each reference kind: a template, a scene object and a list of calls. It
// does nothing by itself; tests read the fields after loading.
class Spawner : public eng::Component {
 public:
  eng::TemplateRef crate;
  eng::ObjectRef panel;
  eng::PersistentCallList onFire;
};

REGISTER_COMPONENT(KeepAlive, 0) { t.Field("label", &KeepAlive::label); }
REGISTER_COMPONENT(Spawner, 0) {
  t.Field("crate", &Spawner::crate);
  t.Field("panel", &Spawner::panel);
  t.Field("onFire", &Spawner::onFire);
}

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    KeepAlive::instance = {};
  }
  int Count(const std::string& name) {
    int n = 0;
    // Adds the comparison as 0 or 1, so duplicates are counted and not just found.
    for (const auto& o : engine->Objects()) n += o->Name() == name;
    return n;
  }
};

TEST_F(SceneTest, LoadingThreeTimesLeavesOnePersistentSingleton) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  for (int i = 0; i < 3; ++i) {
    // The loop goes Arena, Menu, Arena. With the first LoadNow that makes four loads, and the
    // second visit to Menu is where another copy of the singleton could remain.
    engine->Scenes().Load(i % 2 == 0 ? "Arena" : "Menu");
    Frames(1);
  }
  EXPECT_EQ(Count("Music"), 1);
  EXPECT_EQ(KeepAlive::instance->label, "music");
  EXPECT_EQ(engine->Scenes().CurrentName(), "Arena");
  EXPECT_EQ(engine->Scenes().LoadCount(), 4);
}

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrame) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  engine->Scenes().Load(1);
  // Load only records the request: the old scene is still complete until the frame has run.
  EXPECT_NE(engine->Find("Title"), nullptr);
  Frames(1);
  EXPECT_EQ(engine->Find("Title"), nullptr);
  EXPECT_EQ(engine->Scenes().CurrentIndex(), 1);
}

TEST_F(SceneTest, ReferencesTemplatesAndOverridesResolve) {
  ASSERT_TRUE(engine->Scenes().LoadNow(1));
  SceneObject* crate = engine->Find("Crate A");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->GetComponent<Recorder>()->label, "crate a");
  EXPECT_EQ(crate->Tag(), "Metal");
  // Tag, position and label are those of this copy in the scene.
  EXPECT_EQ(crate->transform().Position(), eng::Vec3(1, 2, 3));
  // "@." inside a template is the copy's own root.
  EXPECT_EQ(crate->transform().Find("Lid")->Object().GetComponent<Spawner>()->panel.Get(), crate);

  auto* spawner = engine->Find("Spawner")->GetComponent<Spawner>();
  EXPECT_EQ(spawner->panel.Get(), engine->FindIncludingInactive("Canvas/Pause Panel"));
  EXPECT_EQ(engine->Find("Canvas/Pause Panel"), nullptr);  // inactive: plain Find does not see it
  // The call list comes from the scene file; invoking it shows the panel, which makes plain Find
  // see it.
  spawner->onFire.Invoke();
  EXPECT_NE(engine->Find("Canvas/Pause Panel"), nullptr);

  SceneObject* copy = engine->Instantiate(spawner->crate, eng::Vec3(5, 0, 0), eng::Quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Crate(Clone)");
  // The reference is resolved anew for each copy: it leads to this copy's root and not to Crate A.
  EXPECT_EQ(copy->transform().Find("Lid")->Object().GetComponent<Spawner>()->panel.Get(), copy);
}

TEST_F(SceneTest, BrokenSceneLeavesTheCurrentSceneInPlace) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  // The name is known, so the request is taken; the fault comes to light only when the file is
  // built in the next frame. The old scene may be removed only after that has succeeded.
  engine->Scenes().Load("Broken");
  Frames(1);
  EXPECT_EQ(engine->Scenes().CurrentName(), "Menu");
  EXPECT_NE(engine->Find("Title"), nullptr);
  EXPECT_EQ(eng::Log::Count("scenes/Broken.json: object \"A\", field \"components\": unknown component type \"NoSuchType\""), 1);
  EXPECT_EQ(eng::Log::Count("the scene was not loaded"), 1);
}

TEST_F(SceneTest, UnknownSceneNameOrIndexIsAnError) {
  // A wrong name or index is refused by the call itself, without waiting for a frame.
  EXPECT_FALSE(engine->Scenes().Load("Nowhere"));
  EXPECT_FALSE(engine->Scenes().Load(7));
  EXPECT_EQ(eng::Log::Count("no scene \"Nowhere\""), 1);
  EXPECT_EQ(eng::Log::Count("build index 7 is out of range"), 1);
}

TEST_F(SceneTest, BackgroundLoadIsHeldAtNinetyPercent) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  auto load = engine->Scenes().LoadAsync(1);
  load->allowSceneActivation = false;
  // Ten frames are enough to reach the hold. Progress then stays at 0.9 and the old scene remains
  // current until activation is allowed, after which one frame finishes the load.
  Frames(10);
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(engine->Scenes().CurrentIndex(), 0);
  load->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(engine->Scenes().CurrentIndex(), 1);
}

// Each broken file names the file, the object path and the field.
struct BrokenCase {
  const char* json;
  // Part of the expected message, not all of it.
  const char* error;
};

// SceneTest is already a fixture, so the parameter comes in through the interface class instead of
// TestWithParam.
class BrokenSceneTest : public SceneTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenSceneTest, GivesAnErrorNamingWhereItIs) {
  // The text must parse: the faults in this table lie in the content of the scene, not in its JSON
  // syntax.
  auto doc = std::make_shared<nlohmann::json>(nlohmann::json::parse(GetParam().json));
  // The builder is used without the scene manager, so the file name serves only for messages and
  // no such file is read.
  eng::SceneBuilder builder(*engine, "scenes/Test.json", eng::SceneBuilder::WorldScope::PersistentOnly);
  EXPECT_FALSE(builder.BuildScene(doc));
  ASSERT_FALSE(builder.Errors().empty());
  EXPECT_THAT(builder.Errors().front(), ::testing::HasSubstr(GetParam().error));
  EXPECT_TRUE(engine->Objects().empty());  // nothing half-loaded
}

// Each row has one fault, so the first error is the one expected. In the nested row the path "A/B"
// shows that parents are named too. "$Crate" is a template that exists, so its row fails on the
// field being set, while "$Nope" fails on the template itself.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSceneTest,
    ::testing::Values(
        BrokenCase{R"({"objects": 3})", "scenes/Test.json: a scene file needs an \"objects\" list"},
        BrokenCase{R"({"objects": [{"name": "A", "colour": 1}]})", "object \"A\", field \"colour\": unknown key"},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                   "object \"A\", field \"components\": unknown component type \"Nope\""},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "lable": "x"}]}]})",
                   "field \"Recorder.lable\": \"Recorder\" has no field \"lable\""},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "label": 3}]}]})",
                   "field \"Recorder.label\": expected a text in quotes"},
        BrokenCase{R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [
                      {"type": "Spawner", "panel": "@Missing"}]}]}]})",
                   "object \"A/B\", field \"Spawner.panel\": no object \"Missing\""},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "onFire": [
                      {"target": "@A", "call": "Explode"}]}]}]})",
                   "call: \"A\" has no operation \"Explode\""},
        BrokenCase{R"({"objects": [{"name": "A", "components": [{"type": "Spawner", "onFire": [
                      {"target": "@A", "call": "SetActive", "arg": "yes"}]}]}]})",
                   "SetActive takes true or false"},
        BrokenCase{R"({"objects": [{"template": "$Nope", "name": "X"}]})", "no template \"Nope\""},
        BrokenCase{R"({"objects": [{"template": "$Crate", "set": {"Recorder.nope": 1}}]})",
                   "\"Recorder\" has no field \"nope\""},
        BrokenCase{R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "unknown layer \"Nowhere\""},
        BrokenCase{R"({"objects": [{"name": "A", "position": [1, 2]}]})", "field \"position\": expected [x, y, z]"}));

}  // namespace
