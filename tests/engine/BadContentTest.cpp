// Content files with the faults a fuzzer finds: each is refused with one error line naming the
// file and the place, and what was loaded before stays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/JsonFile.h"
#include "platform/engine/LoadContext.h"
#include "platform/engine/Log.h"
#include "platform/engine/Reflect.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A content folder of one menu scene, in which a test replaces one file.
class BadContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "sniper-badcontent-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer; the folder it
    // makes is new for each test.
    dir_ = mkdtemp(pattern.data());
    fs::create_directories(dir_ / "scenes");
    fs::create_directories(dir_ / "templates");
    fs::create_directories(dir_ / "audio");
    // The order of this list gives the build indexes: Menu is 0 and Bad is 1. Bad has no file
    // until a test writes one.
    Write("scenes/build.json", R"({"scenes": ["Menu", "Bad"]})");
    Write("scenes/Menu.json", R"({"name": "Menu", "objects": [{"name": "Title"}]})");
    eng::Log::SetConsole(false);
    eng::Log::ClearCapture();
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& relative, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // engine reads it. Binary mode keeps line ends as given, which the expected line, column and
    // size depend on.
    std::ofstream(dir_ / relative, std::ios::binary | std::ios::trunc) << text;
  }
  std::string File(const std::string& relative) const { return (dir_ / relative).string(); }
  std::string Dir() const { return dir_.string(); }

  // Errors only, in the order they were logged; warnings and plain messages are left out.
  static std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (const eng::LogLine& line : eng::Log::Captured())
      if (line.level == eng::LogLevel::Error) out.push_back(line.text);
    return out;
  }

 private:
  fs::path dir_;
};

// One kind of content file and the call that makes the engine read it.
struct Loader {
  const char* file;
  // Reads the file the way the game does, on an engine whose Menu scene is loaded; empty for the
  // files the engine reads as it starts.
  std::function<void(eng::Engine&)> load;
};

struct Fault {
  const char* name;
  // A function, so that the 17 MB text is built only when its case runs and freed right after it
  // is written.
  std::function<std::string()> text;
  const char* error;  // what the one error line says after "<file>: "
};

// Brackets opened and then closed again: Nested(3) is "[[[]]]", which is valid JSON, so depth is
// its only fault.
std::string Nested(int levels) {
  return std::string(static_cast<size_t>(levels), '[') + std::string(static_cast<size_t>(levels), ']');
}

TEST_F(BadContentTest, EveryLoaderRefusesAFaultyFileWithOneErrorNamingFileAndPlace) {
  const Loader loaders[] = {
      {"scenes/Bad.json", [](eng::Engine& e) { EXPECT_FALSE(e.Scenes().LoadNow(1)); }},
      {"templates/Crate.json", [](eng::Engine& e) { EXPECT_EQ(e.LoadTemplate("Crate"), nullptr); }},
      {"layers.json", nullptr},
      {"input.json", nullptr},
      {"audio/clips.json", nullptr},
      {"render_textures.json", nullptr},
  };
  // The places follow from the texts. In the second line of the first one, a space, "x" in quotes,
  // a colon and a space fill columns 1 to 6, so the number starts at 7. With 64 levels allowed,
  // the bracket in column 65 is the first one too deep. 17 << 20 is 17825792 bytes, above the
  // limit of 16777216.
  const Fault faults[] = {
      {"number too large", [] { return std::string("{\"objects\": [],\n \"x\": 1e999}"); },
       "not valid JSON at line 2, column 7: number overflow parsing '1e999'"},
      {"100 000 levels", [] { return Nested(100000); },
       "not valid JSON at line 1, column 65: nested deeper than 64 levels"},
      {"17 MB", [] { return "{\"x\": \"" + std::string(17 << 20, 'a') + "\"}"; }, "larger than 16777216 bytes"},
  };
  for (const Loader& loader : loaders) {
    for (const Fault& fault : faults) {
      SCOPED_TRACE(std::string(loader.file) + ", " + fault.name);
      Write(loader.file, fault.text());
      eng::Log::ClearCapture();
      // Built after the faulty file is written, because the files without a load function are read
      // here. The Menu scene must load even so.
      eng::Engine engine(eng::EngineConfig{Dir()});
      ASSERT_TRUE(engine.Scenes().LoadNow(0));
      // For a file read at start-up the error is already in the capture and must be kept. For the
      // others the capture is emptied first, so that the first error comes from the load itself.
      if (loader.load) {
        eng::Log::ClearCapture();
        loader.load(engine);
      }
      const std::vector<std::string> errors = Errors();
      ASSERT_FALSE(errors.empty());
      EXPECT_THAT(errors.front(), HasSubstr(File(loader.file) + ": " + fault.error));
      // The message must not carry the faulty text with it, however large the file is.
      EXPECT_LT(errors.front().size(), 300u);
      EXPECT_EQ(engine.Scenes().CurrentName(), "Menu");
      // Every pair starts from good content; a faulty layers.json left behind would put its own
      // error first in the next loader's cases.
      fs::remove(File(loader.file));
    }
  }
}

TEST_F(BadContentTest, ANameOfTheWrongKindIsAnErrorNotACrash) {
  // Both files are valid JSON, so the parser accepts them. The fault is the kind of value: a list,
  // a number and an object stand where a name is expected.
  Write("templates/Crate.json", R"({"name": [{"type": "Canvas"}], "components": []})");
  Write("scenes/Bad.json", R"({"name": 7, "objects": [{"template": "$Crate", "name": {"x": 1}}]})");
  eng::Engine engine(eng::EngineConfig{Dir()});
  ASSERT_TRUE(engine.Scenes().LoadNow(0));
  eng::Log::ClearCapture();
  EXPECT_EQ(engine.Instantiate(eng::TemplateRef{engine.LoadTemplate("Crate"), {}}), nullptr);
  // at() throws on an empty list, which fails the test instead of reading past the end.
  EXPECT_THAT(Errors().at(0), HasSubstr("templates/Crate.json"));
  eng::Log::ClearCapture();
  EXPECT_FALSE(engine.Scenes().LoadNow(1));
  EXPECT_EQ(eng::Log::Count("a scene's name is a text in quotes"), 1);
  EXPECT_EQ(engine.Scenes().CurrentName(), "Menu");
}

TEST_F(BadContentTest, NamesThatWouldLeaveTheirFolderAreRefused) {
  Write("templates/Crate.json", R"({"name": "Crate"})");
  {
    eng::Engine engine(eng::EngineConfig{Dir()});
    // The length 6 is needed for the last name: without it the string would end at the zero byte
    // and become the harmless "Cr".
    const std::string names[] = {"../templates/Crate", "..", "/etc/passwd", "sub\\Crate", std::string("Cr\0ate", 6)};
    for (const std::string& name : names) {
      eng::Log::ClearCapture();
      EXPECT_EQ(engine.LoadTemplate(name), nullptr) << name;
      EXPECT_EQ(eng::Log::Count("is not a plain name"), 1) << name;
    }
    // The same engine still loads the plain name, so the refusals did not come from a missing or
    // broken template.
    EXPECT_NE(engine.LoadTemplate("Crate"), nullptr);
  }

  // These are pieces of JSON text, so the escapes are decoded twice: the third becomes a\b and the
  // fourth a name with a zero byte inside.
  for (const char* entry : {"\"..\"", "\"../Menu\"", "\"a\\\\b\"", "\"Me\\u0000nu\""}) {
    SCOPED_TRACE(entry);
    Write("scenes/build.json", std::string(R"({"scenes": ["Menu", )") + entry + "]}");
    // Cleared before the engine is built, because build.json is read during construction.
    eng::Log::ClearCapture();
    eng::Engine other(eng::EngineConfig{Dir()});
    // One bad entry discards the whole list, so the valid Menu is gone too.
    EXPECT_EQ(other.Scenes().SceneCount(), 0);
    EXPECT_EQ(eng::Log::Count("every scene entry must be a plain scene name"), 1);
  }
}

TEST(AssetNames, AnAssetNameThatWouldLeaveItsFolderIsRefused) {
  for (const char* text : {"sprite:../../etc/passwd", "sprite:/etc/passwd", "audio:sub\\shot", "sprite:.."}) {
    // A new context for each text, since errors collect in it and exactly one is expected.
    eng::LoadContext ctx;
    ctx.file = "scenes/Menu.json";
    eng::AssetId id;
    EXPECT_FALSE(eng::codec::Read(id, nlohmann::json(text), ctx)) << text;
    ASSERT_EQ(ctx.Errors().size(), 1u) << text;
    EXPECT_THAT(ctx.Errors()[0], HasSubstr("is not a plain name")) << text;
  }
  eng::LoadContext ctx;
  eng::AssetId id;
  // The part before the colon gives the kind and is not kept in the name.
  EXPECT_TRUE(eng::codec::Read(id, nlohmann::json("sprite:coin"), ctx));
  EXPECT_EQ(id.name, "coin");
}

TEST(JsonFile, ErrorsQuoteABoundedExcerpt) {
  // The opening quote is never closed, so the faulty token runs to the end of the text, 200001
  // characters.
  const std::string longToken = "\"" + std::string(200000, 'x');
  const eng::JsonFile::Document doc = eng::JsonFile::Parse(longToken, "big.json");
  EXPECT_EQ(doc.status, eng::JsonFile::Status::Invalid);
  EXPECT_THAT(doc.error, HasSubstr("big.json: not valid JSON at line 1, column "));
  EXPECT_LT(doc.error.size(), 300u);
  // Written out as JSON this string takes 5002 characters with its quotes; the excerpt is cut to
  // 83. A list is described by its kind instead of quoted, so its depth does not matter.
  EXPECT_EQ(eng::JsonFile::Excerpt(nlohmann::json(std::string(5000, 'y'))).size(), 83u);
  EXPECT_EQ(eng::JsonFile::Excerpt(nlohmann::json::parse(Nested(60))), "an array");
}

}  // namespace
