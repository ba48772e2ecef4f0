// SQLite store: WAL file, prepared upsert/delete, an in-memory mirror, damaged files set aside.
#include "engine/storage/SqlitePrefStore.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdlib>
#include <ctime>

#include "engine/core/Log.h"
#include "engine/platform/UserData.h"

namespace Engine {

namespace {

// Long enough to ride out a checkpoint by another connection, short enough not to stall a frame for long.
constexpr int kBusyTimeoutMs = 250;
// Bounds the search for a free name in SetAside: the plain name first, then "-2" up to "-1000".
constexpr int kMaxAsideAttempts = 1000;
// Files SQLite keeps beside a database under the database's own name. They belong to its content,
// so SetAside moves them along with it.
constexpr const char* kSiblingSuffixes[] = {"-wal", "-shm", "-journal"};

// Extended result codes carry the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff is 11, SQLITE_CORRUPT. Without the mask such a file would count as merely failed and
// would not be set aside.
bool IsCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// An empty view may carry a null pointer, which SQLite would store as NULL rather than "".
const char* TextBytes(std::string_view text) { return text.data() != nullptr ? text.data() : ""; }

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (bytes == nullptr) return {};
  // The length is asked for after the text, since fetching the text may convert the value and
  // change its size. Using it also keeps text with a NUL inside whole.
  return std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// The first column of the first row (the answer of a pragma), or the error message.
struct Answer {
  // SQLITE_OK once a query has run to its end, although stepping itself ends with SQLITE_DONE;
  // otherwise the code of the error.
  int code = SQLITE_OK;
  std::string text;
};

Answer Query(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return {code, sqlite3_errmsg(db)};
  Answer answer;
  bool first = true;
  // Stepped to the end even though one row is kept, so that a late error is noticed and the
  // statement completes.
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first) answer.text = ColumnText(statement, 0);
    first = false;
  }
  // The message is copied before the statement is finalized, because later calls on the connection
  // may overwrite it.
  if (code != SQLITE_DONE) answer = {code, sqlite3_errmsg(db)};
  sqlite3_finalize(statement);
  return answer;
}

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += std::string(suffix);
  return path;
}

// A name is free only if no sibling of it exists either; a stray "-wal" there would otherwise be
// paired with the database moved to that name.
bool AnyExists(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::exists(path, error)) return true;
  for (const char* suffix : kSiblingSuffixes) {
    if (std::filesystem::exists(WithSuffix(path, suffix), error)) return true;
  }
  return false;
}

}  // namespace

// Opens the file, and on damage sets it aside and tries once more with a new one. Each early
// return leaves _db null, which is how the other methods recognise a store that cannot write;
// reads then find nothing.
SqlitePrefStore::SqlitePrefStore(std::filesystem::path file, Log& log) : _file(std::move(file)), _log(log) {
  if (_file.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    if (error) {
      _log.Error(fmt::format("prefs: could not create the folder of {}: {}; settings will not be saved", Describe(),
                             error.message()));
      return;
    }
  }
  std::string problem;
  OpenOutcome outcome = Open(problem);
  if (outcome == OpenOutcome::Corrupt) {
    _log.Error(fmt::format("prefs: {} is damaged ({}); setting it aside and starting afresh", Describe(), problem));
    // The connection has to be closed before its files are renamed, or it would go on using them
    // under their new names.
    Close();
    if (!SetAside()) return;
    outcome = Open(problem);
  }
  // Also catches damage reported by the second attempt, so there is no endless cycle of setting
  // files aside.
  if (outcome != OpenOutcome::Open) {
    Close();
    _log.Error(fmt::format("prefs: could not open {}: {}; settings will not be saved", Describe(), problem));
    return;
  }
  _log.Info(fmt::format("prefs: {} values from {}", _values.size(), Describe()));
}

SqlitePrefStore::~SqlitePrefStore() { Close(); }

// The steps build on one another: connection, integrity check, journal mode, table, prepared
// statements, values. On failure it returns at once with the handle and statements as they are,
// and the constructor calls Close to release them.
SqlitePrefStore::OpenOutcome SqlitePrefStore::Open(std::string& problem) {
  const auto fail = [&](int code, std::string what) {
    problem = std::move(what);
    return IsCorruption(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
  };
  int code = sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Even a failed open usually gives a handle that holds the message; without one, the text comes
  // from the code alone.
  if (code != SQLITE_OK) return fail(code, _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(code));
  // Set before the first query, so the check and everything after it waits up to 250 ms for a lock
  // instead of failing at once.
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);
  // Until the file has passed its checks, closing must neither checkpoint into it nor delete its WAL.
  sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Checked before anything is written, so a damaged file is set aside exactly as it was found.
  Answer check = Query(_db, "PRAGMA quick_check");
  if (check.code != SQLITE_OK) return fail(check.code, check.text);
  // Damage found by quick_check arrives as ordinary result rows with a successful code, so the
  // text decides, and SQLITE_CORRUPT is supplied by hand to reach the damage path.
  if (check.text != "ok") return fail(SQLITE_CORRUPT, fmt::format("quick_check: {}", check.text));

  Answer mode = Query(_db, "PRAGMA journal_mode=WAL");
  if (mode.code != SQLITE_OK) return fail(mode.code, mode.text);
  if (mode.text != "wal") {
    _log.Warning(fmt::format("prefs: {} stays in journal mode '{}' (no WAL here); writes are slower", Describe(),
                             mode.text));
  }
  // In WAL mode NORMAL lets a commit return without waiting for a disk sync, which is left to
  // checkpoints such as the one in Flush.
  for (const char* sql : {"PRAGMA synchronous=NORMAL",
                          "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)"}) {
    Answer answer = Query(_db, sql);
    if (answer.code != SQLITE_OK) return fail(answer.code, answer.text);
  }

  // Prepared after the table exists, since compiling the statement looks the table up. Both
  // statements are kept and reused by RunWrite.
  code = sqlite3_prepare_v2(_db,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, &_upsert, nullptr);
  // Skipped if the first statement failed, so code and message still describe that first error.
  if (code == SQLITE_OK) code = sqlite3_prepare_v2(_db, "DELETE FROM prefs WHERE key = ?1", -1, &_delete, nullptr);
  if (code != SQLITE_OK) return fail(code, sqlite3_errmsg(_db));
  const OpenOutcome loaded = LoadValues(problem);
  // The file has passed every check, so closing may again fold the WAL into the database and
  // remove it.
  if (loaded == OpenOutcome::Open) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return loaded;
}

// Fills the mirror that serves all reads. If the walk stops on an error, the rows read so far are
// dropped, so a partial set is never taken for the whole.
SqlitePrefStore::OpenOutcome SqlitePrefStore::LoadValues(std::string& problem) {
  sqlite3_stmt* select = nullptr;
  int code = sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &select, nullptr);
  if (code == SQLITE_OK) {
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
      _values.insert_or_assign(ColumnText(select, 0), ColumnText(select, 1));
    }
  }
  if (code == SQLITE_OK || code == SQLITE_DONE) {
    sqlite3_finalize(select);
    return OpenOutcome::Open;
  }
  problem = sqlite3_errmsg(_db);
  sqlite3_finalize(select);
  _values.clear();
  return IsCorruption(code) ? OpenOutcome::Corrupt : OpenOutcome::Failed;
}

void SqlitePrefStore::Close() {
  // Statements go first, because sqlite3_close refuses a connection that still has some.
  // Finalizing a null pointer does nothing, so this also works after a half-finished Open or a
  // second Close.
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_delete);
  _upsert = _delete = nullptr;
  if (_db != nullptr && sqlite3_close(_db) != SQLITE_OK) {
    _log.Error(fmt::format("prefs: closing {} failed: {}", Describe(), sqlite3_errmsg(_db)));
  }
  _db = nullptr;
  _values.clear();
}

// Finds a name that is free for the database and its siblings, then moves the main file and after
// it each sibling that exists. It answers true only if all moves worked, and only then does the
// constructor create a new database.
bool SqlitePrefStore::SetAside() {
  const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
  const std::string base = fmt::format("{}.corrupt-{}", _file.filename().string(), stamp);
  std::filesystem::path aside;
  for (int attempt = 1; attempt <= kMaxAsideAttempts && aside.empty(); ++attempt) {
    auto candidate = _file.parent_path() / (attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
    if (!AnyExists(candidate)) aside = std::move(candidate);
  }
  if (aside.empty()) {
    _log.Error(fmt::format("prefs: no free name to keep the damaged {} aside; leaving it untouched, settings will "
                           "not be saved", Describe()));
    return false;
  }
  std::error_code error;
  std::filesystem::rename(_file, aside, error);
  for (const char* suffix : kSiblingSuffixes) {
    if (error) break;
    const auto sibling = WithSuffix(_file, suffix);
    // The suffix goes after the new name: "x.corrupt-<time>" gets "x.corrupt-<time>-wal", so
    // SQLite still finds the log if the kept copy is opened.
    if (std::filesystem::exists(sibling, error)) std::filesystem::rename(sibling, WithSuffix(aside, suffix), error);
  }
  if (error) {
    // A leftover sibling would be read into the fresh database, so none is created.
    _log.Error(fmt::format("prefs: could not move the damaged {} aside to {}: {}; settings will not be saved",
                           Describe(), aside.string(), error.message()));
    return false;
  }
  _log.Warning(fmt::format("prefs: kept the damaged database as {}", aside.string()));
  return true;
}

bool SqlitePrefStore::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<std::string> SqlitePrefStore::Text(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> SqlitePrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;
}

// Runs one prepared statement as its own transaction. The delete statement has a single parameter,
// so it passes no value and the second bind is skipped.
bool SqlitePrefStore::RunWrite(sqlite3_stmt* statement, std::string_view verb, std::string_view key,
                               std::optional<std::string_view> value) {
  if (_db == nullptr) {
    _log.ErrorOnce(fmt::format("prefs-closed:{}:{}:{}", Describe(), verb, key),
                   fmt::format("prefs: {} '{}' in {} failed: the database is not open", verb, key, Describe()));
    return false;
  }
  // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, so they must stay
  // alive until the bindings are cleared below.
  int code = sqlite3_bind_text64(statement, 1, TextBytes(key), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  if (code == SQLITE_OK && value) {
    code = sqlite3_bind_text64(statement, 2, TextBytes(*value), value->size(), SQLITE_STATIC, SQLITE_UTF8);
  }
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  // Neither statement returns rows, so success is SQLITE_DONE. A delete that matches no row ends
  // the same way and counts as success.
  const bool stored = code == SQLITE_DONE;
  if (!stored) {
    _log.Error(fmt::format("prefs: {} '{}' in {} failed: {}", verb, key, Describe(), sqlite3_errmsg(_db)));
  }
  // Done on failure too: the reset readies the statement for its next use, and clearing the
  // bindings drops the pointers to the caller's text.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return stored;
}

bool SqlitePrefStore::PutText(std::string_view key, std::string_view value) {
  // The database comes first and the mirror follows only on success, so a failed write leaves the
  // old value readable and nothing has to be rolled back.
  if (!RunWrite(_upsert, "storing", key, value)) return false;
  if (auto it = _values.find(key); it != _values.end()) {
    it->second.assign(value);
  } else {
    _values.emplace(key, value);
  }
  return true;
}

bool SqlitePrefStore::Delete(std::string_view key) {
  if (!RunWrite(_delete, "deleting", key, std::nullopt)) return false;
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
  return true;
}

void SqlitePrefStore::Flush() {
  if (_db == nullptr) return;
  // PASSIVE copies what it can from the WAL into the database without waiting for other
  // connections, which keeps a flush from blocking on them.
  Answer answer = Query(_db, "PRAGMA wal_checkpoint(PASSIVE)");
  if (answer.code != SQLITE_OK) _log.Error(fmt::format("prefs: checkpoint of {} failed: {}", Describe(), answer.text));
}

std::filesystem::path SqlitePrefStore::DefaultFile(std::string_view appName) {
  return UserDataFile(appName, "prefs.sqlite3");
}

}  // namespace Engine
