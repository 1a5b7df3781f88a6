// The first level's tutorial on the desktop names the keys and mouse buttons of each step's control,
// taken from the client's bindings.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "tests/client/ClientFixture.h"
#include "tests/client/ScreenshotCheck.h"

namespace {

std::string KeysOfStep(eng::Engine& engine, int step) {
  eng::SceneObject* keys = engine.FindIncludingInactive("Level Canvas/Tutorial Panel/Step " + std::to_string(step) + "/Keys");
  if (!keys || !keys->ActiveSelf()) return "(hidden)";
  return keys->GetComponent<eng::Text>()->text;
}

}  // namespace

TEST_F(ClientTest, TutorialNamesTheKeysOfEachStepsControl) {
  ASSERT_TRUE(Start(SNIPER_CONTENT_DIR, "1"));
  RunFor(4);  // the tutorial comes up 3 s into the level
  eng::Engine& engine = app->GetEngine();
  ASSERT_TRUE(engine.Find("Level Canvas/Tutorial Panel"));
  const std::pair<int, const char*> expected[] = {
      {0, "Keys: W / Up"}, {1, "Keys: Space"},       {2, "Keys: C / Left Ctrl"},        {3, "Keys: E"},
      {4, "Keys: Right click / Z"}, {5, "Keys: Y"}, {6, "Keys: Left click"}, {7, "Keys: R"}};
  for (const auto& [step, keys] : expected) EXPECT_EQ(KeysOfStep(engine, step), keys) << "step " << step;
  const auto frame = Capture();
  EXPECT_EQ("", ScreenshotCheck::MatchReference(frame, "level01-tutorial-keys"));
}
