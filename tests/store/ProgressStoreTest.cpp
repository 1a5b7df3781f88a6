/*
 * Tests the progress store from its cached values down to the SQLite file beneath. Most tests
 * write through one store and look at the file through a second one, which separates what the
 * store remembers from what has been saved. Time is passed in as plain seconds, so the one-second
 * save rule is tested without waiting. The later tests damage, lock or write-protect the file and
 * check three things: saved progress survives, the game can play on, and the log reports the
 * trouble without repeating itself.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/engine/Log.h"
#include "platform/store/ProgressStore.h"

namespace {

namespace fs = std::filesystem;

// The log capture is shared by the whole process, so it is emptied before each test. SavedInt
// reads whatever path names at that moment, and some tests point path at another file.
class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::ClearCapture(); }

  // What a fresh process would find in the file right now.
  int SavedInt(const std::string& key, int def = -1) {
    // A separate store shares no cached values with the one under test, so it sees only what was
    // saved. The default of -1 stands for a key that is not in the file.
    eng::ProgressStore reader;
    reader.Open(path);
    return reader.GetInt(key, def);
  }

  static int ErrorsMentioning(const std::string& text) {
    int n = 0;
    for (const eng::LogLine& line : eng::Log::Captured())
      if (line.level == eng::LogLevel::Error && line.text.find(text) != std::string::npos) ++n;
    return n;
  }

  // Empty text is found in every line, so this counts all captured errors.
  static int Errors() { return ErrorsMentioning(""); }

  TempDir dir;
  std::string path = dir.File("progress.db");
};

// Runs SQL on a file behind the store's back.
void RawSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  // ASSERT leaves only this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST_F(ProgressStoreTest, WritesAreVisibleBeforeSaveAndNotOnDiskYet) {
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("EarnedCoins", 3500);
  store.SetString("M_time", "6/12/2019 6:32:00 PM");

  EXPECT_EQ(store.GetInt("EarnedCoins"), 3500);
  EXPECT_EQ(store.GetString("M_time"), "6/12/2019 6:32:00 PM");
  EXPECT_TRUE(store.HasKey("EarnedCoins"));
  EXPECT_EQ(SavedInt("EarnedCoins"), -1);
}

// Reading a key as the other kind gives the caller's default, not a converted value, and the
// latest write decides the kind.
TEST_F(ProgressStoreTest, AKeyHoldsOneKindAtATime) {
  eng::ProgressStore store;
  store.OpenInMemory();
  store.SetInt("K", 5);
  EXPECT_EQ(store.GetString("K", "none"), "none");
  store.SetString("K", "text");
  EXPECT_EQ(store.GetInt("K", -7), -7);
  EXPECT_EQ(store.GetString("K"), "text");
  EXPECT_TRUE(store.HasKey("K"));
  EXPECT_FALSE(store.HasKey("Other"));
  EXPECT_EQ(store.GetInt("Other"), 0);
  EXPECT_EQ(store.GetString("Other"), "");
}

TEST_F(ProgressStoreTest, SaveAndReopenKeepsEveryValueAndKind) {
  const std::vector<std::pair<std::string, int>> ints = {
      {"Zero", 0}, {"Min", INT_MIN}, {"Max", INT_MAX}, {"Negative", -1000}, {"Weapon3", 1}};
  // The quote and SQL text would break a statement pasted together from values. The embedded zero
  // needs an explicit length of 3, or the string would end after "a".
  const std::vector<std::pair<std::string, std::string>> strings = {
      {"Empty", ""},
      {"Quote's", "it's'); DROP TABLE prefs; --"},
      {"Unicode", "12.6.2019 18:32:00 \xE2\x80\xAF PM \xD9\xA1"},
      {"Embedded", std::string("a\0b", 3)},
  };
  {
    eng::ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    // "Zero" turns from text to number here and "Unicode" from number to text below, so the saved
    // kind must be the last one written.
    store.SetString("Zero", "replaced below");
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    store.SetInt("Unicode", 4);
    for (const auto& [key, value] : strings) store.SetString(key, value);
    store.Save();
  }
  eng::ProgressStore reopened;
  ASSERT_TRUE(reopened.Open(path));
  for (const auto& [key, value] : ints) {
    // The default 42 is none of the saved numbers, so a lost key cannot pass for a saved one.
    EXPECT_EQ(reopened.GetInt(key, 42), value) << key;
    EXPECT_EQ(reopened.GetString(key, "int"), "int") << key;
  }
  for (const auto& [key, value] : strings) {
    EXPECT_EQ(reopened.GetString(key, "absent"), value) << key;
    EXPECT_EQ(reopened.GetInt(key, 42), 42) << key;
  }
  EXPECT_EQ(Errors(), 0);
}

TEST_F(ProgressStoreTest, DeleteAllEmptiesTheFileAtTheNextSave) {
  {
    eng::ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("EarnedCoins", 3500);
    store.SetString("M_time", "then");
    store.Save();
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("EarnedCoins"));
    // Set after DeleteAll but before Save: the one save must clear the old rows and still keep
    // this new value.
    store.SetInt("Menu", 1);
    store.Save();
  }
  eng::ProgressStore reopened;
  ASSERT_TRUE(reopened.Open(path));
  EXPECT_FALSE(reopened.HasKey("EarnedCoins"));
  EXPECT_FALSE(reopened.HasKey("M_time"));
  EXPECT_EQ(reopened.GetInt("Menu"), 1);
}

TEST_F(ProgressStoreTest, PendingChangesAreWrittenWhenTheStoreCloses) {
  // Three ways to leave a file with changes pending: an explicit flush, a switch to memory and a
  // switch to another file. The block after the loop covers the fourth, destruction.
  const std::vector<std::function<void(eng::ProgressStore&)>> closers = {
      [](eng::ProgressStore& s) { s.Flush(); },
      [](eng::ProgressStore& s) { s.OpenInMemory(); },
      [this](eng::ProgressStore& s) { s.Open(dir.File("other.db")); },
  };
  int value = 0;
  for (const auto& close : closers) {
    eng::ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    // The value rises each round, so what the previous round saved in the same file cannot satisfy
    // the check.
    store.SetInt("EarnedCoins", ++value);
    close(store);
    EXPECT_EQ(SavedInt("EarnedCoins"), value);
  }
  {
    eng::ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("EarnedCoins", ++value);
  }
  EXPECT_EQ(SavedInt("EarnedCoins"), value);
}

TEST_F(ProgressStoreTest, FlushIfDueSavesOnceTheOldestChangeIsASecondOld) {
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(path));
  // Sets the clock to 10.0 with nothing pending. A then counts as changed at 10.0 and falls due at
  // 11.0; the later change to B does not push that back, and both go out in the same save.
  store.FlushIfDue(10.0);
  store.SetInt("A", 1);
  store.FlushIfDue(10.5);
  store.SetInt("B", 2);
  store.FlushIfDue(10.99);
  EXPECT_EQ(SavedInt("A"), -1);
  store.FlushIfDue(11.0);
  EXPECT_EQ(SavedInt("A"), 1);
  EXPECT_EQ(SavedInt("B"), 2);

  // A change made before the clock was ever read is timed from the first reading.
  eng::ProgressStore unclocked;
  ASSERT_TRUE(unclocked.Open(dir.File("unclocked.db")));
  unclocked.SetInt("C", 3);
  unclocked.FlushIfDue(500.0);
  unclocked.FlushIfDue(500.9);
  // Points SavedInt at the second store's file.
  path = dir.File("unclocked.db");
  EXPECT_EQ(SavedInt("C"), -1);
  unclocked.FlushIfDue(501.0);
  EXPECT_EQ(SavedInt("C"), 3);
}

TEST_F(ProgressStoreTest, UnderSteadyWritesTheFileIsNeverASecondBehind) {
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(path));
  constexpr int Fps = 60;
  std::set<int> savedValues;
  for (int frame = 0; frame <= 5 * Fps; ++frame) {
    store.SetInt("Frame", frame);
    store.FlushIfDue(static_cast<double>(frame) / Fps);
    const int saved = SavedInt("Frame");
    // Before the first save SavedInt gives -1, which is just enough at frame 59 (59 - 60 = -1).
    // From frame 60 on, a real save must have happened.
    EXPECT_GE(saved, frame - Fps) << "frame " << frame;
    savedValues.insert(saved);
  }
  // Batched about once a second, not every frame.
  EXPECT_LE(savedValues.size(), 7u);
}

TEST_F(ProgressStoreTest, WritingTheSameValueAgainLeavesNothingPending) {
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(path));
  store.SetInt("Menu", 1);
  store.Save();
  // Plants 7 behind the store's back. If setting the same 1 again counted as a change, the flush
  // would overwrite it.
  RawSql(path, "UPDATE prefs SET ival = 7 WHERE key = 'Menu'");
  const long saves = store.SavesWritten();
  store.SetInt("Menu", 1);
  store.Flush();
  EXPECT_EQ(SavedInt("Menu"), 7);
  EXPECT_EQ(store.SavesWritten(), saves) << "a save with nothing to write reaches no file";
}

TEST_F(ProgressStoreTest, ABusyFileKeepsTheChangesAndWritesThemLater) {
  eng::ProgressStore store;
  ASSERT_TRUE(store.Open(path));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // Takes SQLite's write lock at once and holds it until COMMIT, so the store's saves fail in
  // between.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const long saves = store.SavesWritten();

  // The change is timed from 0.0, so saves are tried at 1.0 and 2.0 and both meet the lock. The
  // two failures log one error, and the store keeps the newest value, 2000.
  store.FlushIfDue(0.0);
  store.SetInt("EarnedCoins", 1000);
  store.FlushIfDue(1.0);
  store.SetInt("EarnedCoins", 2000);
  store.FlushIfDue(2.0);
  EXPECT_EQ(ErrorsMentioning(path), 1);
  EXPECT_EQ(store.GetInt("EarnedCoins"), 2000);

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  // The lock is gone, but a retry also waits a full second after the last attempt: nothing at 2.5,
  // then the save at 3.0.
  store.FlushIfDue(2.5);
  EXPECT_EQ(SavedInt("EarnedCoins"), -1);
  EXPECT_EQ(store.SavesWritten(), saves) << "the failed saves reached no file";
  store.FlushIfDue(3.0);
  EXPECT_EQ(SavedInt("EarnedCoins"), 2000);
  EXPECT_EQ(store.SavesWritten(), saves + 1);
  EXPECT_EQ(eng::Log::Count("is written again"), 1);
}

// One way to damage a file: make leaves the damaged file at the given path. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct DamagedFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

void PrintTo(const DamagedFile& file, std::ostream* out) { *out << file.name; }

// ProgressStoreTest already derives from ::testing::Test, so only the parameter interface is
// added; TestWithParam would bring in a second Test base.
class DamagedFileTest : public ProgressStoreTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedFileTest, IsMovedAsideAndTheGameStartsFromDefaults) {
  GetParam().make(path);
  const std::string bytes = TempDir::Read(path);
  // Stops here if make produced no file, since the comparisons below would then prove nothing.
  ASSERT_FALSE(bytes.empty());
  // make may use a store itself, so its log lines are dropped before errors are counted.
  eng::Log::ClearCapture();

  eng::ProgressStore store;
  EXPECT_TRUE(store.Open(path));

  const std::string moved = path + ".corrupt-1";
  // Compared inside EXPECT_TRUE so that a mismatch does not print thousands of raw bytes.
  EXPECT_TRUE(TempDir::Read(moved) == bytes);
  EXPECT_EQ(ErrorsMentioning("'" + path + "' is damaged"), 1);
  EXPECT_EQ(ErrorsMentioning(moved), 1);
  EXPECT_EQ(store.GetInt("EarnedCoins"), 0);
  EXPECT_EQ(store.GetInt("LevelsUnlocked", 1), 1);
  EXPECT_FALSE(store.HasKey("M_time"));

  // The store must be able to save to a new file at the old path, and doing so must leave the
  // moved copy untouched.
  store.SetInt("EarnedCoins", 1000);
  store.Save();
  EXPECT_EQ(SavedInt("EarnedCoins"), 1000);
  EXPECT_TRUE(TempDir::Read(moved) == bytes);
}

INSTANTIATE_TEST_SUITE_P(
    ProgressStore, DamagedFileTest,
    ::testing::Values(DamagedFile{"NotADatabase",
                                  [](const std::string& path) {
                                    std::string garbage;
                                    // 512 times 17 bytes gives 8704 bytes, with no SQLite header
                                    // at the start.
                                    for (int i = 0; i < 512; ++i) garbage += "not a database \x01\xfe";
                                    TempDir::Write(path, garbage);
                                  }},
                      DamagedFile{"OverwrittenPages",
                                  [](const std::string& path) {
                                    {
                                      eng::ProgressStore store;
                                      store.Open(path);
                                      // Enough rows to fill more than three blocks of 4096 bytes.
                                      // The inner scope closes the store, which writes them out
                                      // before the bytes are read back.
                                      for (int i = 0; i < 400; ++i)
                                        store.SetString("Key" + std::to_string(i), std::string(40, 'x'));
                                    }
                                    std::string bytes = TempDir::Read(path);
                                    ASSERT_GT(bytes.size(), 3 * 4096u);
                                    // Starts at 4096 so that the beginning, with SQLite's header,
                                    // stays intact: the file still looks like a database and the
                                    // damage lies further in.
                                    for (size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 7);
                                    TempDir::Write(path, bytes);
                                  }},
                      DamagedFile{
                          "TableOfAnotherShape",
                          [](const std::string& path) { RawSql(path, "CREATE TABLE prefs(name TEXT, value BLOB)"); }},
                      DamagedFile{"IntOutOfRange",
                                  [](const std::string& path) {
                                    // The database itself is sound, but 1099511627776 (2 to the
                                    // 40th) does not fit an int, whose maximum is 2147483647. One
                                    // such row makes the whole file count as damaged.
                                    RawSql(path,
                                           "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT "
                                           "NULL, ival INTEGER, sval TEXT);"
                                           "INSERT INTO prefs VALUES('EarnedCoins', 0, 1099511627776, NULL)");
                                  }}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return info.param.name; });

// With ".corrupt-1" already taken, the next copy gets number 2, so evidence from an earlier
// failure is not lost.
TEST_F(ProgressStoreTest, AnEarlierDamagedCopyIsNeverReplaced) {
  TempDir::Write(path + ".corrupt-1", "first damaged copy");
  TempDir::Write(path, "second damaged copy, not a database either");

  eng::ProgressStore store;
  EXPECT_TRUE(store.Open(path));
  EXPECT_EQ(TempDir::Read(path + ".corrupt-1"), "first damaged copy");
  EXPECT_EQ(TempDir::Read(path + ".corrupt-2"), "second damaged copy, not a database either");
}

TEST_F(ProgressStoreTest, TheSideFilesOfADamagedFileMoveWithIt) {
  const std::string garbage(8192, '\x5a');
  TempDir::Write(path, garbage);
  // SQLite finds a write-ahead log by the database's name, so one left behind would end up beside
  // the new file.
  TempDir::Write(path + "-wal", "log of the damaged file");

  eng::ProgressStore store;
  EXPECT_TRUE(store.Open(path));
  EXPECT_TRUE(TempDir::Read(path + ".corrupt-1") == garbage);
  EXPECT_EQ(TempDir::Read(path + ".corrupt-1-wal"), "log of the damaged file");
  store.SetInt("EarnedCoins", 1000);
  store.Save();
  EXPECT_EQ(SavedInt("EarnedCoins"), 1000);
}

TEST_F(ProgressStoreTest, AFolderThatCannotBeCreatedPlaysOnInMemory) {
  const std::string blocker = dir.File("blocker");
  TempDir::Write(blocker, "a file where the folder should be");
  // A regular file stands where a parent folder is needed, which stops even root, so this test
  // does not have to drop privileges.
  path = blocker + "/sniper/progress.db";

  eng::ProgressStore store;
  EXPECT_FALSE(store.Open(path));
  EXPECT_EQ(ErrorsMentioning("'" + blocker + "/sniper'"), 1);
  store.SetInt("EarnedCoins", 1000);
  // Neither the timed flush nor the explicit save may lose the value, although there is no file to
  // write to.
  store.FlushIfDue(0.0);
  store.FlushIfDue(5.0);
  store.Save();
  EXPECT_EQ(store.GetInt("EarnedCoins"), 1000);
  EXPECT_EQ(TempDir::Read(blocker), "a file where the folder should be");
}

// Root ignores file modes, so the test looks at the folder as an unprivileged user.
class UnprivilegedScope {
 public:
  UnprivilegedScope() : wasRoot_(geteuid() == 0) {
    // Changes only the effective user id; the real id stays root, which lets the destructor switch
    // back.
    if (wasRoot_) dropped_ = seteuid(65534) == 0;
  }
  ~UnprivilegedScope() {
    // Restores root only if the constructor really gave it up; a run that was never root has
    // nothing to restore.
    if (dropped_) {
      EXPECT_EQ(seteuid(0), 0);
    }
  }
  bool Usable() const { return !wasRoot_ || dropped_; }

 private:
  bool wasRoot_;
  bool dropped_ = false;
};

TEST_F(ProgressStoreTest, AReadOnlyFolderKeepsTheSavedProgressAndPlaysOnInMemory) {
  // The space, percent sign, hash and question mark have a meaning in SQLite's URI file names, so
  // the path must be taken literally.
  const std::string folder = dir.File("read only 100% #?");
  path = folder + "/progress.db";
  {
    eng::ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("EarnedCoins", 3500);
  }
  const std::string bytes = TempDir::Read(path);
  fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  {
    // Declared before the store, so the store closes while still unprivileged and root returns
    // only afterwards.
    UnprivilegedScope unprivileged;
    if (!unprivileged.Usable()) GTEST_SKIP() << "cannot drop root privileges";
    eng::ProgressStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_EQ(ErrorsMentioning("'" + path + "' cannot be written"), 1);
    // Open returned false, yet the saved values were loaded: only writing is off, and play starts
    // from 3500 rather than from defaults.
    EXPECT_EQ(store.GetInt("EarnedCoins"), 3500);
    store.SetInt("EarnedCoins", 4500);
    store.FlushIfDue(0.0);
    store.FlushIfDue(5.0);
    store.Save();
    EXPECT_EQ(store.GetInt("EarnedCoins"), 4500);
  }
  // Write access comes back first, because SavedInt opens the file the normal way and the folder
  // has to be removable.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  EXPECT_TRUE(TempDir::Read(path) == bytes);
  EXPECT_EQ(SavedInt("EarnedCoins"), 3500);
}

// A run that found the file read-only leaves SQLite's side files read-only too; once the file is
// writable again, the next run must save, keeping everything saved before.
TEST_F(ProgressStoreTest, SideFilesLeftReadOnlyByAnEarlierRunAreMendedAndTheNextRunSaves) {
  const std::string folder = dir.File("shared");
  fs::create_directories(folder);
  // Open to everyone, so that the unprivileged user can create the database and its side files
  // here.
  fs::permissions(folder, fs::perms::all);
  path = folder + "/progress.db";
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  {
    UnprivilegedScope unprivileged;
    if (!unprivileged.Usable()) GTEST_SKIP() << "cannot drop root privileges";
    {
      eng::ProgressStore store;
      ASSERT_TRUE(store.Open(path));
      store.SetInt("EarnedCoins", 3500);
    }
    fs::permissions(path, readOnly);
    {
      eng::ProgressStore store;
      EXPECT_FALSE(store.Open(path));
      EXPECT_EQ(store.GetInt("EarnedCoins"), 3500);
    }
    // What such a run leaves behind (SQLite gives side files the mode of the file).
    for (const char* side : {"-wal", "-shm"}) {
      // SQLite may remove its side files on closing, so missing ones are created empty to get the
      // same starting point each time.
      if (!fs::exists(path + side)) TempDir::Write(path + side, "");
      fs::permissions(path + side, readOnly);
    }
    // Only the database becomes writable again; both side files stay read-only, and Open has to
    // deal with them.
    fs::permissions(path, readOnly | fs::perms::owner_write);

    eng::Log::ClearCapture();
    {
      eng::ProgressStore store;
      EXPECT_TRUE(store.Open(path));
      EXPECT_EQ(store.GetInt("EarnedCoins"), 3500);
      store.SetInt("EarnedCoins", 4500);
      store.Save();
    }
    EXPECT_EQ(Errors(), 0);
    // One message for "-wal" and one for "-shm".
    EXPECT_EQ(eng::Log::Count("was left read-only by an earlier run; made it writable again"), 2);
    EXPECT_EQ(SavedInt("EarnedCoins"), 4500);
  }
}

TEST_F(ProgressStoreTest, ASideFileThatCannotBeMendedIsReportedOnceAndTheSavedProgressStays) {
  const std::string folder = dir.File("shared");
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::all);
  path = folder + "/progress.db";
  {
    // Written before privileges are dropped, so in a run started as root the files belong to root.
    // The wide mode set below then lets the other user write the database itself.
    eng::ProgressStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("EarnedCoins", 3500);
  }
  fs::permissions(path, fs::perms::all);
  // Left by another user: this one may not change its mode.
  TempDir::Write(path + "-shm", "");
  fs::permissions(path + "-shm", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  {
    UnprivilegedScope unprivileged;
    if (!unprivileged.Usable()) GTEST_SKIP() << "cannot drop root privileges";
    eng::Log::ClearCapture();
    eng::ProgressStore store;
    EXPECT_FALSE(store.Open(path));
    EXPECT_EQ(ErrorsMentioning("'" + path + "' cannot be written (its side file '" + path + "-shm' is read-only"), 1);
    // A total of one error, so the message checked above is the only one. The count must still be
    // one after the flushes below, which have nowhere to save.
    EXPECT_EQ(Errors(), 1);
    EXPECT_EQ(store.GetInt("EarnedCoins"), 3500);
    store.SetInt("EarnedCoins", 4500);
    store.FlushIfDue(0.0);
    store.FlushIfDue(5.0);
    EXPECT_EQ(Errors(), 1);
  }
  // Without the read-only side file the database opens normally, and it must hold 3500, not the
  // 4500 that lived in memory only.
  fs::remove(path + "-shm");
  EXPECT_EQ(SavedInt("EarnedCoins"), 3500);
}

TEST_F(ProgressStoreTest, GetReturnsTheCurrentStore) {
  eng::ProgressStore& own = eng::ProgressStore::Get();
  own.SetInt("Menu", 1);
  EXPECT_EQ(eng::ProgressStore::Get().GetInt("Menu"), 1);

  // Never opened, yet it takes and returns values, so a store works in memory from the start.
  eng::ProgressStore swapped;
  eng::ProgressStore::SetCurrent(&swapped);
  EXPECT_FALSE(eng::ProgressStore::Get().HasKey("Menu"));
  eng::ProgressStore::Get().SetInt("EarnedCoins", 10);
  EXPECT_EQ(swapped.GetInt("EarnedCoins"), 10);

  // Must come before swapped goes out of scope, or Get would return a destroyed store. Null brings
  // back the default store, at the same address as before.
  eng::ProgressStore::SetCurrent(nullptr);
  EXPECT_EQ(&eng::ProgressStore::Get(), &own);
  // Empties the shared default store, so "Menu" does not carry over into tests that run later in
  // this process.
  own.OpenInMemory();
  EXPECT_FALSE(eng::ProgressStore::Get().HasKey("Menu"));
}

}  // namespace
