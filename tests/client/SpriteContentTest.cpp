// Every sprite the game's content names is drawn as itself: painted in code or found as a file.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/render/gl/GlRenderer.h"
#include "tests/client/ClientFixture.h"

namespace {

std::set<std::string> SpriteNamesInContent() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SNIPER_CONTENT_DIR)) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    // The match is eight characters long, opening quote included, so for "sprite:coin" the name
    // starts at at + 8 and ends before the closing quote: coin. A value with no closing quote is
    // passed over.
    for (size_t at = s.find("\"sprite:"); at != std::string::npos; at = s.find("\"sprite:", at + 1)) {
      const size_t start = at + 8, end = s.find('"', start);
      if (end != std::string::npos) names.insert(s.substr(start, end - start));
    }
  }
  return names;
}

TEST_F(ClientTest, EverySpriteOfTheContentIsPainted) {
  ASSERT_TRUE(Start(FixtureContent(), "Fixture"));
  const std::set<std::string> names = SpriteNamesInContent();
  // Without this floor a wrong content folder would leave the loop with nothing to check, and the
  // test would pass.
  ASSERT_GT(names.size(), 20u);
  // Messages logged while the scene started are dropped here, so each line captured afterwards
  // comes from looking a sprite up and fails the test.
  eng::Log::ClearCapture();
  for (const std::string& name : names) app->Renderer().Sprites().Get({"sprite", name});
  for (const eng::LogLine& line : eng::Log::Captured()) ADD_FAILURE() << line.text;
}

}  // namespace
