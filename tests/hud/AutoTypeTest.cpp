/*
 * Tests a typewriter that writes its story into the text widget on the same object, one character
 * at a time on game time. Show sets the story and activates the panel, which starts the typing;
 * the tests then advance frames and compare the text.
 */
#include <string>

#include "hud/AutoType.h"
#include "platform/engine/FrameTime.h"
#include "platform/ui/Text.h"
#include "tests/engine/EngineFixture.h"

namespace {

constexpr double kFrame = 0.01;

// A hidden text widget with a typewriter; Show() brings it up as a panel would.
class AutoTypeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    panel = engine->CreateObject("Briefing Text");
    // Hidden before the typewriter is added, so that typing cannot begin before a test has set its
    // story.
    panel->SetActive(false);
    text = panel->AddComponent<eng::Text>();
    typer = panel->AddComponent<AutoType>();
    Frames(1, kFrame);
  }
  void Show(const std::string& story) {
    typer->story = story;
    panel->SetActive(true);
  }
  // Runs frames until `seconds` more of game time have passed.
  void RunGame(double seconds) {
    // The small slack keeps rounding in the summed frame times from costing an extra frame.
    const double end = engine->time().gameTime + seconds - 1e-9;
    for (int guard = 0; engine->time().gameTime < end && guard < 100000; ++guard) engine->Frame(kFrame);
  }

  eng::SceneObject* panel = nullptr;
  eng::Text* text = nullptr;
  AutoType* typer = nullptr;
};

TEST_F(AutoTypeTest, AHundredCharactersTakeThreeSeconds) {
  const std::string story(100, 'x');
  text->text = "old";
  Show(story);
  EXPECT_EQ(text->text, "x") << "cleared, then the first character at once";
  RunGame(1.5);
  // At 0.03 s a character, 1.5 s adds 50 to the first one. The hundredth is due at 99 * 0.03 =
  // 2.97 s, between the checks at 2.95 and 3.01 s.
  EXPECT_NEAR(static_cast<double>(text->text.size()), 51, 1);
  RunGame(1.45);
  EXPECT_LT(text->text.size(), 100u);
  RunGame(0.06);
  EXPECT_EQ(text->text, story);
}

TEST_F(AutoTypeTest, TypingStopsWhileTheGameIsPaused) {
  Show("abcdef");
  RunGame(0.065);
  const std::string before = text->text;
  eng::Time::SetTimeScale(0);
  Frames(50, kFrame);
  EXPECT_EQ(text->text, before);
  eng::Time::SetTimeScale(1);
  RunGame(0.2);
  EXPECT_EQ(text->text, "abcdef");
}

TEST_F(AutoTypeTest, AnEmptyStoryLeavesTheWidgetEmpty) {
  text->text = "old";
  Show("");
  RunGame(0.5);
  EXPECT_EQ(text->text, "");
}

TEST_F(AutoTypeTest, ANewPaceTakesEffectFromTheNextCharacter) {
  Show("abcdefgh");
  RunGame(0.095);
  ASSERT_EQ(text->text, "abcd");
  typer->time = 0.5f;
  // The fifth character is due at 0.12 s on the old pace and the sixth at 0.62 s on the new one;
  // this check falls at 0.6 s.
  RunGame(0.5);
  EXPECT_EQ(text->text, "abcde") << "the wait already begun keeps its length";
  RunGame(0.5);
  EXPECT_EQ(text->text, "abcdef");
}

TEST_F(AutoTypeTest, ShowingAgainStartsOverAndLaterStoriesWaitForIt) {
  Show("abcdefgh");
  RunGame(0.065);
  typer->story = "zz";  // does not change the run under way
  RunGame(0.3);
  EXPECT_EQ(text->text, "abcdefgh");

  panel->SetActive(false);
  Frames(1, kFrame);
  panel->SetActive(true);
  EXPECT_EQ(text->text, "z");
  RunGame(0.2);
  EXPECT_EQ(text->text, "zz");
}

TEST_F(AutoTypeTest, HidingStopsTheTyping) {
  Show("abcdefgh");
  RunGame(0.035);
  panel->SetActive(false);
  const std::string typed = text->text;
  Frames(40, kFrame);
  EXPECT_EQ(text->text, typed);
}

TEST_F(AutoTypeTest, TextWrittenMeanwhileStaysInFront) {
  Show("abc");
  text->text += "!";
  RunGame(0.2);
  // Each character is appended to whatever the widget holds, so the "!" stays after the "a".
  EXPECT_EQ(text->text, "a!bc");
}

TEST_F(AutoTypeTest, CharactersOfSeveralBytesAreTypedWhole) {
  Show("\xC3\xA9t\xC3\xA9");  // "été"
  // The first letter takes two bytes; typing byte by byte would show half a character here.
  EXPECT_EQ(text->text, "\xC3\xA9");
  RunGame(0.2);
  EXPECT_EQ(text->text, "\xC3\xA9t\xC3\xA9");
}

}  // namespace
