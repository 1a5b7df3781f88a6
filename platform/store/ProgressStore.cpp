#include "platform/store/ProgressStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/engine/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

using Values = std::map<std::string, std::variant<int, std::string>, std::less<>>;
using LocalStatement = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>;

// The `kind` column of the prefs table.
constexpr int IntKind = 0;
constexpr int StringKind = 1;

// A change waits at most this long in memory, so a killed process loses at most the last second.
constexpr double FlushDelaySeconds = 1.0;

enum class Trouble { None, Damaged, Unavailable };

struct Outcome {
  Trouble trouble = Trouble::None;
  std::string reason;
};

ProgressStore* current = nullptr;

bool IsDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Only a file SQLite calls damaged is moved aside; a busy, locked or unreachable one is left alone.
Outcome FromCode(sqlite3* db, int rc) {
  return {IsDamage(rc) ? Trouble::Damaged : Trouble::Unavailable, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

LocalStatement PrepareLocal(sqlite3* db, const char* sql, int& rc) {
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  return LocalStatement(raw, sqlite3_finalize);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Opening succeeds on any file; damage only shows at the first query, so the check comes first.
Outcome CheckIntegrity(sqlite3* db) {
  int rc = SQLITE_OK;
  LocalStatement check = PrepareLocal(db, "PRAGMA quick_check", rc);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  std::string verdict;
  bool first = true;
  while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
    if (first) verdict = ColumnText(check.get(), 0);
    first = false;
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc);
  if (verdict != "ok") return {Trouble::Damaged, "integrity check: " + verdict};
  return {};
}

// WAL with synchronous=NORMAL makes a commit cost microseconds instead of a sync per save, and a
// killed process still leaves a consistent file. Keyed without a rowid, a replaced key touches one
// b-tree instead of two.
Outcome PrepareForWriting(sqlite3* db) {
  if (sqlite3_db_readonly(db, "main") == 1) return {Trouble::Unavailable, "the file is read-only"};
  int rc = SQLITE_OK;
  {
    LocalStatement mode = PrepareLocal(db, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return FromCode(db, rc);
    rc = sqlite3_step(mode.get());
    if (rc != SQLITE_ROW) return FromCode(db, rc);
    if (ColumnText(mode.get(), 0) != "wal")
      return {Trouble::Unavailable, "the folder does not allow a write-ahead log"};
  }
  for (const char* sql : {"PRAGMA synchronous=NORMAL",
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                          "kind INTEGER NOT NULL, ival INTEGER, sval TEXT) WITHOUT ROWID"}) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return FromCode(db, rc);
  }
  // A connection can open for writing and still be unable to write (a read-only shared-memory
  // file makes it read-only): taking the write lock finds out now instead of at every save. A
  // file another process is writing right now is busy, not read-only.
  rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_BUSY) return {};
  if (rc != SQLITE_OK) return FromCode(db, rc);
  rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return FromCode(db, rc);
  return {};
}

// A run that could only read the file leaves SQLite's side files with the file's read-only mode;
// once the file is writable again they would keep every save from reaching it. They are ours, so
// they are made writable again, keeping what their log holds. False, with the reason, when that
// cannot be done.
bool CanWrite(const std::string& file) { return faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0; }

bool RepairSideFiles(const std::string& path, std::string& reason) {
  if (!CanWrite(path)) return true;  // the file itself is read-only: nothing to mend
  for (const char* side : {"-wal", "-shm"}) {
    const std::string file = path + side;
    std::error_code missing;
    if (!fs::exists(file, missing) || CanWrite(file)) continue;
    std::error_code ec;
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec || !CanWrite(file)) {
      reason = "its side file '" + file + "' is read-only and cannot be made writable (" +
               (ec ? ec.message() : std::string("not its owner")) + ")";
      return false;
    }
    Log::Warning("Saved progress: the side file '" + file +
                 "' was left read-only by an earlier run; made it writable again");
  }
  return true;
}

Outcome ReadAll(sqlite3* db, Values& values) {
  int rc = SQLITE_OK;
  {
    LocalStatement exists = PrepareLocal(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", rc);
    if (rc != SQLITE_OK) return FromCode(db, rc);
    rc = sqlite3_step(exists.get());
    if (rc == SQLITE_DONE) return {};
    if (rc != SQLITE_ROW) return FromCode(db, rc);
  }
  LocalStatement select = PrepareLocal(db, "SELECT key, kind, ival, sval FROM prefs", rc);
  if (rc != SQLITE_OK) {
    // A prefs table of another shape means the file is not a progress store.
    if ((rc & 0xff) == SQLITE_ERROR) return {Trouble::Damaged, sqlite3_errmsg(db)};
    return FromCode(db, rc);
  }
  sqlite3_stmt* row = select.get();
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    std::string key = ColumnText(row, 0);
    const int kind = sqlite3_column_int(row, 1);
    if (kind == IntKind && sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(row, 2);
      if (number >= std::numeric_limits<std::int32_t>::min() && number <= std::numeric_limits<std::int32_t>::max()) {
        values[std::move(key)] = static_cast<int>(number);
        continue;
      }
    } else if (kind == StringKind && sqlite3_column_type(row, 3) == SQLITE_TEXT) {
      values[std::move(key)] = ColumnText(row, 3);
      continue;
    }
    return {Trouble::Damaged, "key '" + key + "' holds no valid value"};
  }
  if (rc != SQLITE_DONE) return FromCode(db, rc);
  return {};
}

std::string ImmutableUri(const std::string& path) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += c;
    } else {
      uri += '%';
      uri += Hex[byte >> 4];
      uri += Hex[byte & 0xf];
    }
  }
  return uri + "?mode=ro&immutable=1";
}

// The first free "<path>.corrupt-<n>" is taken, so an earlier damaged copy is never replaced.
std::string MoveAside(const std::string& path, std::error_code& ec) {
  for (int n = 1;; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (fs::exists(target, ec)) continue;
    if (ec) return {};
    fs::rename(path, target, ec);
    if (ec) return {};
    // SQLite's side files belong to the moved copy; left behind, their log would be replayed
    // into the fresh file.
    for (const char* side : {"-wal", "-shm"}) {
      std::error_code sideError;
      if (fs::exists(path + side, sideError)) fs::rename(path + side, target + side, sideError);
    }
    return target;
  }
}

}  // namespace

void ProgressStore::DbCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void ProgressStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

ProgressStore::ProgressStore() = default;

ProgressStore::~ProgressStore() { Close(); }

bool ProgressStore::Open(const std::string& path) {
  OpenInMemory();
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
      Log::Error("Saved progress: cannot create the folder '" + folder.string() + "' (" + ec.message() +
                 "); this run keeps its progress in memory only");
      return false;
    }
  }

  bool damaged = false;
  std::string reason;
  if (!RepairSideFiles(path, reason)) {
    Log::Error("Saved progress file '" + path + "' cannot be written (" + reason +
               "); this run keeps its progress in memory only");
    Attach(path, false, damaged, reason);
    return false;
  }
  if (Attach(path, true, damaged, reason)) return true;
  if (damaged) {
    std::error_code ec;
    const std::string moved = MoveAside(path, ec);
    if (moved.empty()) {
      Log::Error("Saved progress file '" + path + "' is damaged (" + reason + ") and could not be moved aside (" +
                 ec.message() + "); it is left as it is and this run keeps its progress in memory only");
      return false;
    }
    Log::Error("Saved progress file '" + path + "' is damaged (" + reason + "); moved it to '" + moved +
               "' and started from defaults");
    if (Attach(path, true, damaged, reason)) return true;
  }
  Log::Error("Saved progress file '" + path + "' cannot be written (" + reason +
             "); this run keeps its progress in memory only");
  // What the file already holds still counts for this run.
  Attach(path, false, damaged, reason);
  return false;
}

bool ProgressStore::Attach(const std::string& path, bool writable, bool& damaged, std::string& reason) {
  std::string target = path;
  int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  // Without a write-ahead log beside it the file is complete on its own, and reading it as
  // immutable needs none of the side files a read-only folder cannot hold.
  std::error_code ec;
  if (!writable && !fs::exists(path + "-wal", ec)) {
    target = ImmutableUri(path);
    flags |= SQLITE_OPEN_URI;
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
  Db db(raw);

  // Nothing is written to the file before all of it has been read and found sound.
  Outcome outcome = rc != SQLITE_OK ? FromCode(raw, rc) : CheckIntegrity(raw);
  Values values;
  if (outcome.trouble == Trouble::None) outcome = ReadAll(raw, values);
  if (outcome.trouble == Trouble::None && writable) outcome = PrepareForWriting(raw);
  if (outcome.trouble != Trouble::None) {
    damaged = outcome.trouble == Trouble::Damaged;
    reason = outcome.reason;
    // A damaged file is moved aside exactly as found: closing must not fold its log into it.
    if (damaged && raw) sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return false;
  }

  if (writable) {
    db_ = std::move(db);
    begin_ = Prepare("BEGIN IMMEDIATE");
    commit_ = Prepare("COMMIT");
    rollback_ = Prepare("ROLLBACK");
    deleteAll_ = Prepare("DELETE FROM prefs");
    upsert_ = Prepare("INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, ?2, ?3, ?4)");
    if (!begin_ || !commit_ || !rollback_ || !deleteAll_ || !upsert_) {
      damaged = false;
      reason = sqlite3_errmsg(db_.get());
      Close();
      return false;
    }
    path_ = path;
  }
  values_ = std::move(values);
  return true;
}

void ProgressStore::OpenInMemory() {
  Close();
  values_.clear();
  changed_.clear();
  clearFile_ = false;
  pendingSince_.reset();
  saveFailing_ = false;
  failureReported_ = false;
}

void ProgressStore::Close() {
  Flush();
  begin_.reset();
  commit_.reset();
  rollback_.reset();
  deleteAll_.reset();
  upsert_.reset();
  db_.reset();
  path_.clear();
}

int ProgressStore::GetInt(std::string_view key, int def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return def;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : def;
}

void ProgressStore::SetInt(std::string_view key, int value) { Put(key, value); }

std::string ProgressStore::GetString(std::string_view key, std::string_view def) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : std::string(def);
}

void ProgressStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool ProgressStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::vector<std::pair<std::string, std::variant<int, std::string>>> ProgressStore::Entries() const {
  return {values_.begin(), values_.end()};
}

void ProgressStore::DeleteAll() {
  values_.clear();
  changed_.clear();
  if (!db_) return;
  clearFile_ = true;
  if (!pendingSince_) pendingSince_ = lastNow_;
}

void ProgressStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (it->second == value) {
    return;
  } else {
    it->second = std::move(value);
  }
  if (!db_) return;
  changed_.emplace(key);
  // Stamped with the last clock reading, so the change counts as old a little early, never late.
  if (!pendingSince_) pendingSince_ = lastNow_;
}

void ProgressStore::Save() {
  if (!db_ || (changed_.empty() && !clearFile_)) return;
  if (WritePending()) {
    if (saveFailing_) Log::Info("Saved progress file '" + path_ + "' is written again");
    saveFailing_ = false;
    ++savesWritten_;
    changed_.clear();
    clearFile_ = false;
    pendingSince_.reset();
    return;
  }
  const std::string reason = sqlite3_errmsg(db_.get());
  if (!sqlite3_get_autocommit(db_.get())) Run(rollback_.get());
  // One line per run: a full disk would otherwise log every second.
  if (!failureReported_)
    Log::Error("Saved progress file '" + path_ + "' could not be written (" + reason +
               "); the changes are kept and written again later");
  failureReported_ = true;
  saveFailing_ = true;
  pendingSince_ = lastNow_;
}

bool ProgressStore::WritePending() {
  if (!Run(begin_.get())) return false;
  if (clearFile_ && !Run(deleteAll_.get())) return false;
  sqlite3_stmt* upsert = upsert_.get();
  for (const std::string& key : changed_) {
    const Value& value = values_.find(key)->second;
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert, 2, IntKind);
      sqlite3_bind_int(upsert, 3, *number);
      sqlite3_bind_null(upsert, 4);
    } else {
      const std::string& text = std::get<std::string>(value);
      sqlite3_bind_int(upsert, 2, StringKind);
      sqlite3_bind_null(upsert, 3);
      sqlite3_bind_text(upsert, 4, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    if (!Run(upsert)) return false;
  }
  return Run(commit_.get());
}

bool ProgressStore::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

ProgressStore::Statement ProgressStore::Prepare(const char* sql) {
  sqlite3_stmt* raw = nullptr;
  sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr);
  return Statement(raw);
}

void ProgressStore::FlushIfDue(double realNow) {
  lastNow_ = realNow;
  if (changed_.empty() && !clearFile_) return;
  if (!pendingSince_) pendingSince_ = realNow;
  if (realNow - *pendingSince_ >= FlushDelaySeconds) Save();
}

void ProgressStore::Flush() { Save(); }

ProgressStore& ProgressStore::Get() {
  if (current) return *current;
  // Touching the log first makes it outlive this store, which may log while flushing at exit.
  Log::Captured();
  static ProgressStore own;
  return own;
}

void ProgressStore::SetCurrent(ProgressStore* store) { current = store; }

}  // namespace eng
