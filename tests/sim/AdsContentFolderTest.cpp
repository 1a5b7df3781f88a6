/*
 * Runs the simulator program on a temporary content folder whose ads.json is broken on purpose,
 * and checks that its output complains about that very file. The folder links to the game's
 * content for the rest, and is deleted when the test ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The game's content folder seen through links, with its own ads.json.
class ContentCopy {
 public:
  // ads.json is left out of the links, since writing it through a link would change the game's own
  // file. Folders are linked whole.
  explicit ContentCopy(const std::string& adsJson) {
    std::string pattern = (fs::temp_directory_path() / "sniper-content-copy-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a string it can change.
    dir_ = mkdtemp(pattern.data());
    for (const fs::directory_entry& entry : fs::directory_iterator(SNIPER_CONTENT_DIR))
      if (entry.path().filename() != "ads.json") fs::create_symlink(entry.path(), dir_ / entry.path().filename());
    std::ofstream(dir_ / "ads.json") << adsJson;
    std::ofstream(dir_ / "menu.scn") << "load \"MainMenu\"\nrun 1\n";
  }
  // Removes the links themselves, not what they point to.
  ~ContentCopy() { fs::remove_all(dir_); }

  std::string Sim() const {
    const std::string command = std::string("'") + SNIPER_SIM_PATH + "' '" + (dir_ / "menu.scn").string() +
                                "' --content '" + dir_.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    pclose(pipe);
    return out;
  }
  std::string Dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

TEST(AdsContentFolder, TheAdsConfigurationIsReadFromTheContentFolderInUse) {
  // 1e999 is too large for a double. The number starts at column 17, which the message names.
  const ContentCopy copy(R"({"mainNetwork": 1e999})");
  EXPECT_THAT(copy.Sim(),
              ::testing::HasSubstr("Ads configuration not loaded, every ad request will fail: " + copy.Dir() +
                                   "/ads.json: not valid JSON at line 1, column 17: number overflow"));
}

}  // namespace
