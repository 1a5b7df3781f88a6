#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

/// The saved progress store: 32-bit ints and strings under string keys. Every key lives in memory,
/// so reads and writes are immediate; changes reach the SQLite file on Save, Flush or FlushIfDue.
class ProgressStore {
 public:
  /// Starts as an empty store that lives in memory only.
  ProgressStore();
  /// Writes any pending change before closing the file.
  ~ProgressStore();
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;

  // A damaged file is moved aside to "<path>.corrupt-<n>" and play starts from defaults on a fresh
  // file; where nothing can be written, the keys already saved are read and changes stay in memory.
  /// Saves the current file, then opens or creates `path` and reads every key; false if changes stay in memory.
  bool Open(const std::string& path);
  /// Saves the current file, then starts an empty store that lives in memory only.
  void OpenInMemory();

  /// The int under `key`, or `def` when the key is absent or holds a string.
  int GetInt(std::string_view key, int def = 0) const;
  /// Stores an int under `key`, replacing whatever the key held.
  void SetInt(std::string_view key, int value);
  /// The string under `key`, or `def` when the key is absent or holds an int.
  std::string GetString(std::string_view key, std::string_view def = "") const;
  /// Stores a string under `key`, replacing whatever the key held.
  void SetString(std::string_view key, std::string_view value);
  /// Whether `key` holds a value of either kind.
  bool HasKey(std::string_view key) const;
  /// Every key with its int or string, in key order (a recording's starting store, the state digest).
  std::vector<std::pair<std::string, std::variant<int, std::string>>> Entries() const;
  /// Forgets every key; the file is emptied at the next save.
  void DeleteAll();
  /// Writes every pending change to the file in one transaction.
  void Save();
  /// How many saves have reached the file since the process started: a copy of the file kept
  /// elsewhere (the browser's persistent storage) is brought up to date whenever this moves.
  long SavesWritten() const { return savesWritten_; }

  /// Called every frame with the real clock: saves once the oldest pending change is a second old.
  void FlushIfDue(double realNow);
  /// Saves now; called at application pause and quit and before a scene load.
  void Flush();

  /// The store the game reads and writes: an in-memory one until someone opens a file on it.
  static ProgressStore& Get();
  /// Makes `store` (not owned) the one Get returns; nullptr restores the process's own store.
  static void SetCurrent(ProgressStore* store);

 private:
  using Value = std::variant<int, std::string>;
  using Values = std::map<std::string, Value, std::less<>>;

  struct DbCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Db = std::unique_ptr<sqlite3, DbCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  // Opens `path`, checks it and reads every key; on failure tells whether the file is damaged and why.
  bool Attach(const std::string& path, bool writable, bool& damaged, std::string& reason);
  void Close();
  void Put(std::string_view key, Value value);
  bool WritePending();
  bool Run(sqlite3_stmt* statement);
  Statement Prepare(const char* sql);

  Values values_;
  std::set<std::string, std::less<>> changed_;
  bool clearFile_ = false;
  std::optional<double> pendingSince_;
  std::optional<double> lastNow_;
  bool saveFailing_ = false;
  long savesWritten_ = 0;
  bool failureReported_ = false;  // a failed save is reported once per opened file

  std::string path_;
  Db db_;
  Statement begin_;
  Statement commit_;
  Statement rollback_;
  Statement deleteAll_;
  Statement upsert_;
};

}  // namespace eng
