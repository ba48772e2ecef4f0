// The SQLite store on real files: shared cases, damaged files set aside, WAL, refused writes.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <regex>

#include "engine/storage/SqlitePrefStore.h"
#include "tests/engine/storage/PrefStoreSuite.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Reopen() destroys the store, which closes the file, before opening it again.
class SqliteBackEnd final : public PrefStoreBackEnd {
 public:
  // Opens right away, so Store() has an object to return before the suite's first Reopen().
  SqliteBackEnd(fs::path file, Log& log) : _file(std::move(file)), _log(log) { Reopen(); }
  PrefStore& Store() override { return *_store; }
  void Reopen() override {
    // Closes the old connection before the new one opens. With a plain assignment both would hold
    // the file for a moment, and the new store would not be reading a closed file.
    _store.reset();
    _store = std::make_unique<SqlitePrefStore>(_file, _log);
    EXPECT_TRUE(_store->IsOpen());
  }

 private:
  fs::path _file;
  Log& _log;
  std::unique_ptr<SqlitePrefStore> _store;
};

std::unique_ptr<PrefStoreBackEnd> MakeSqliteBackEnd(const fs::path& folder, Log& log) {
  return std::make_unique<SqliteBackEnd>(folder / "prefs.sqlite3", log);
}

INSTANTIATE_TEST_SUITE_P(Sqlite, PrefStoreSuite, ::testing::Values(PrefStoreBackEndCase{"Sqlite", MakeSqliteBackEnd}),
                         BackEndName);

// A file that does not exist reads as an empty string. The damage test relies on this when it
// looks for a sibling that was moved away.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The same seed gives the same bytes on every run, and different seeds give files that can be told
// apart later.
std::string Garbage(size_t size, uint32_t seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xff);
  return bytes;
}

// The files a damaged "prefs.sqlite3" was moved to (not their -wal/-shm siblings).
std::vector<fs::path> AsideFiles(const fs::path& folder) {
  // regex_match must fit the whole name, which is what keeps the -wal and -shm siblings out. The
  // optional last number is there for names that would otherwise be equal.
  static const std::regex asideName(R"(prefs\.sqlite3\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (std::regex_match(entry.path().filename().string(), asideName)) found.push_back(entry.path());
  }
  return found;
}

// Appends to the file name without a separator: prefs.sqlite3 and -wal give prefs.sqlite3-wal,
// where the / operator would name a child of the file.
fs::path WithSuffix(fs::path path, const char* suffix) {
  path += suffix;
  return path;
}

class SqlitePrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { log.AddSink(sink); }

  TempFolder folder;
  // Needs folder to be constructed first, so keep the order of these members.
  fs::path file = folder.Path() / "prefs.sqlite3";
  Log log;
  std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
};

// A second connection, to look at the file from outside the store.
class Connection {
 public:
  explicit Connection(const fs::path& file) {
    // Without the CREATE flag a missing file is an error, so the test cannot end up looking at an
    // empty database it made itself. SQLite normally hands out a handle even when opening fails,
    // which is why the message can be read from it and the destructor still closes it.
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << "could not open " << file << ": " << sqlite3_errmsg(_db);
    }
  }
  ~Connection() { sqlite3_close(_db); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &error) != SQLITE_OK) ADD_FAILURE() << sql << ": " << error;
    // SQLite allocates the message, so it must be freed by SQLite. Freeing null after a success
    // does nothing.
    sqlite3_free(error);
  }
  // Answers nullopt when the statement does not compile or yields no row. Ask only for a first
  // column that is not NULL, because the text is built from a C string.
  std::optional<std::string> FirstText(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::string> text;
    if (sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      // The pointer belongs to the statement and dies with sqlite3_finalize, so the text is copied
      // before that.
      text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    return text;
  }

 private:
  sqlite3* _db = nullptr;
};

// Compares file contents without printing kilobytes of binary on failure.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << actual.size() << " bytes that differ from the expected " << expected.size();
}

// What a damage case left on disk, and so what the test must find again beside the file that was
// set aside.
struct Damage {
  // suffix ("" for the file itself) -> bytes that must be kept exactly
  std::map<std::string, std::string> verbatim;
  // siblings SQLite may rewrite (the shared-memory index); they are moved aside all the same
  std::vector<std::string> rebuilt;
};

// Fills a whole page of a real database file with a byte no page starts with.
Damage DamagePage(const fs::path& file, Log& log, size_t page) {
  {
    // The inner scope closes the store before the file is read. Closing the last connection moves
    // the WAL content into the main file, so the bytes read below are the full database. The
    // values alone take 300 * 100 = 30000 bytes, at least eight pages of 4096.
    SqlitePrefStore store(file, log);
    for (int i = 0; i < 300; ++i) store.PutText(fmt::format("key{}", i), std::string(100, 'v'));
  }
  constexpr size_t kPageSize = 4096;
  std::string bytes = ReadBytes(file);
  EXPECT_GE(bytes.size(), page * kPageSize);
  // EXPECT_GE reports a short file but does not stop the function, so this keeps the fill below
  // inside the string.
  bytes.resize(std::max(bytes.size(), page * kPageSize));
  // Pages are counted from 1: page 2 covers bytes 4096 to 8191.
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>((page - 1) * kPageSize),
            bytes.begin() + static_cast<std::ptrdiff_t>(page * kPageSize), '\xa5');
  WriteBytes(file, bytes);
  return Damage{{{"", bytes}}, {}};
}

// The log is passed along because some cases first build a real database through a store.
struct DamageCase {
  const char* name;
  std::function<Damage(const fs::path& file, Log& log)> damage;
};

const DamageCase kDamageCases[] = {
    {"garbage bytes",
     [](const fs::path& file, Log&) {
       Damage damage{{{"", Garbage(8192, 1)}}, {}};
       WriteBytes(file, damage.verbatim[""]);
       return damage;
     }},
    {"garbage with wal and shm siblings",
     [](const fs::path& file, Log&) {
       Damage damage{{{"", Garbage(4096, 2)}, {"-wal", Garbage(5000, 3)}}, {"-shm"}};
       for (const auto& [suffix, bytes] : damage.verbatim) WriteBytes(WithSuffix(file, suffix.c_str()), bytes);
       WriteBytes(WithSuffix(file, "-shm"), Garbage(32768, 4));
       return damage;
     }},
    // page 2 is the root of the prefs table, which loading the values reads; page 3 is the root
    // of its key index, which only the integrity check reads
    {"a real database with a damaged table page",
     [](const fs::path& file, Log& log) { return DamagePage(file, log, 2); }},
    {"a real database with a damaged index page",
     [](const fs::path& file, Log& log) { return DamagePage(file, log, 3); }},
};

TEST_F(SqlitePrefStoreTest, DamagedFileIsKeptAsideByteForByteAndAFreshStoreWorks) {
  // All cases share one file path and folder, which is why each round ends by emptying the folder.
  for (const auto& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    const Damage damage = c.damage(file, log);
    // Drops what the damage step logged, so the counts below belong to the store that meets the
    // damage.
    sink->Clear();
    {
      // This store is closed at the end of the block, so the later reopening must find the value
      // on disk.
      SqlitePrefStore store(file, log);
      ASSERT_TRUE(store.IsOpen());
      EXPECT_TRUE(store.Keys().empty());
      EXPECT_TRUE(store.PutText("after", "fresh"));
    }
    // One error for the whole event, however many siblings were moved. It names the original path,
    // and a warning names the new one.
    EXPECT_EQ(sink->Count(LogLevel::Error), 1);
    EXPECT_EQ(sink->CountContaining(file.string(), LogLevel::Error), 1);

    const auto aside = AsideFiles(folder.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(sink->CountContaining(aside[0].string(), LogLevel::Warning), 1);
    for (const auto& [suffix, bytes] : damage.verbatim) {
      EXPECT_TRUE(SameBytes(ReadBytes(WithSuffix(aside[0], suffix.c_str())), bytes)) << "kept" << suffix;
      // Passes both when the fresh store has written a file of that name and when there is none,
      // since a missing file reads as empty.
      EXPECT_FALSE(SameBytes(ReadBytes(WithSuffix(file, suffix.c_str())), bytes)) << "still in place: " << suffix;
    }
    for (const auto& suffix : damage.rebuilt) EXPECT_TRUE(fs::exists(WithSuffix(aside[0], suffix.c_str()))) << suffix;

    sink->Clear();
    SqlitePrefStore reopened(file, log);
    EXPECT_EQ(reopened.Text("after"), "fresh");
    EXPECT_EQ(sink->Count(LogLevel::Error), 0);
    EXPECT_EQ(AsideFiles(folder.Path()).size(), 1u);

    // Collects the paths before removing them, because it is unspecified whether a running
    // directory iteration notices removed entries.
    std::vector<fs::path> leftovers;
    for (const auto& entry : fs::directory_iterator(folder.Path())) leftovers.push_back(entry.path());
    for (const auto& path : leftovers) fs::remove(path);
  }
}

TEST_F(SqlitePrefStoreTest, EveryDamagedFileGetsItsOwnAsideName) {
  const std::string first = Garbage(4096, 10), second = Garbage(4096, 11);
  WriteBytes(file, first);
  { SqlitePrefStore store(file, log); }
  // Replaces the fresh database that the first store created under the original name, so the
  // second store meets damage again.
  WriteBytes(file, second);
  { SqlitePrefStore store(file, log); }

  const auto aside = AsideFiles(folder.Path());
  ASSERT_EQ(aside.size(), 2u);
  const std::string kept0 = ReadBytes(aside[0]), kept1 = ReadBytes(aside[1]);
  // Directory iteration has no fixed order, so either file may come first.
  EXPECT_TRUE((kept0 == first && kept1 == second) || (kept0 == second && kept1 == first));
}

TEST_F(SqlitePrefStoreTest, FileIsInWalModeWithThePrefsTable) {
  SqlitePrefStore store(file, log);
  ASSERT_TRUE(store.PutText("ore'key", "value's"));
  Connection outside(file);
  // WAL mode is recorded in the database file, so a second connection sees it without setting it.
  EXPECT_EQ(outside.FirstText("PRAGMA journal_mode"), "wal");
  // A doubled quote stands for one quote inside an SQL string, so this looks up ore'key.
  EXPECT_EQ(outside.FirstText("SELECT value FROM prefs WHERE key = 'ore''key'"), "value's");
}

TEST_F(SqlitePrefStoreTest, RefusedWritesAreLoggedAndLeaveTheOldValues) {
  {
    SqlitePrefStore store(file, log);
    ASSERT_TRUE(store.PutText("gold", "10"));
    // The temporary connection closes at the end of this statement, while the store stays open and
    // must meet the triggers on its next write. Insert and update each need one, since a put can
    // end up as either. RAISE(ABORT) undoes the statement and passes on its message.
    Connection(file).Exec(
        "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;"
        "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs BEGIN SELECT RAISE(ABORT, 'disk full'); END;");

    EXPECT_FALSE(store.PutText("gold", "11"));
    EXPECT_FALSE(store.PutText("copper", "1"));
    EXPECT_FALSE(store.Delete("gold"));
    EXPECT_EQ(store.Text("gold"), "10");
    EXPECT_FALSE(store.Has("copper"));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"gold"});

    // One error for each refused call: two puts and one delete. Two of them concern gold and one
    // copper, as the counts below spell out.
    EXPECT_EQ(sink->Count(LogLevel::Error), 3);
    EXPECT_EQ(sink->CountContaining("disk full"), 3);
    EXPECT_EQ(sink->CountContaining(file.string()), 3);
    EXPECT_EQ(sink->CountContaining("'gold'"), 2);
    EXPECT_EQ(sink->CountContaining("'copper'"), 1);

    Connection(file).Exec("DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update; DROP TRIGGER refuse_delete;");
    // The same store object works again once the cause is gone, without being reopened.
    EXPECT_TRUE(store.PutText("copper", "2"));
  }
  SqlitePrefStore reopened(file, log);
  EXPECT_EQ(reopened.Text("gold"), "10");
  EXPECT_EQ(reopened.Text("copper"), "2");
}

struct UnopenableCase {
  const char* name;
  fs::path (*prepare)(const fs::path& folder);  // answers the store's path
};

const UnopenableCase kUnopenableCases[] = {
    {"folder is a file",
     [](const fs::path& folder) {
       // A regular file stands where the store's parent folder would be, so that folder cannot be
       // created.
       WriteBytes(folder / "blocker", "keep me");
       return folder / "blocker" / "prefs.sqlite3";
     }},
    {"file is a folder",
     [](const fs::path& folder) {
       // The inner folder keeps the path from being an empty folder that a plain remove could
       // clear away, and its presence is checked at the end.
       fs::create_directories(folder / "prefs.sqlite3" / "inside");
       return folder / "prefs.sqlite3";
     }},
};

TEST_F(SqlitePrefStoreTest, UnopenablePathFailsEveryPutAndTouchesNothing) {
  for (const auto& c : kUnopenableCases) {
    SCOPED_TRACE(c.name);
    TempFolder place;
    const fs::path path = c.prepare(place.Path());
    sink->Clear();
    SqlitePrefStore store(path, log);
    EXPECT_FALSE(store.IsOpen());
    EXPECT_EQ(sink->CountContaining(path.string()), 1);

    // Gold gets four refused writes, two puts and two deletes, which must come to two log lines.
    // Silver gets one put and one line.
    EXPECT_FALSE(store.PutText("gold", "1"));
    EXPECT_FALSE(store.PutNumber("silver", 3));
    EXPECT_FALSE(store.PutText("gold", "2"));
    EXPECT_FALSE(store.Delete("gold"));
    EXPECT_FALSE(store.Delete("gold"));
    store.Flush();
    EXPECT_FALSE(store.Has("gold"));
    EXPECT_EQ(store.Text("gold"), std::nullopt);
    EXPECT_TRUE(store.Keys().empty());
    // one line per key and kind of write, not one per attempt
    EXPECT_EQ(sink->CountContaining("'gold'"), 2);
    EXPECT_EQ(sink->CountContaining("'silver'"), 1);

    // nothing was moved aside or replaced
    EXPECT_TRUE(AsideFiles(place.Path()).empty());
    // Tells the two cases apart by what is on disk: the blocker file exists only in the first one.
    if (fs::is_regular_file(place.Path() / "blocker")) {
      EXPECT_EQ(ReadBytes(place.Path() / "blocker"), "keep me");
    } else {
      EXPECT_TRUE(fs::is_directory(path / "inside"));
    }
  }
}

// Sets or clears environment variables for one scope and puts the old values back.
class ScopedEnvironment {
 public:
  // A null value clears the variable. The old value is copied into a string first, because setenv
  // may invalidate the pointer from getenv; nullopt records that the variable was not set.
  void Set(const char* name, const char* value) {
    if (const char* old = std::getenv(name)) {
      _saved.emplace_back(name, std::string(old));
    } else {
      _saved.emplace_back(name, std::nullopt);
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // Goes backwards so that a name set twice ends at its first value: after setting "a" and then
    // "b", the restore puts back "a" and then the original.
    for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
      if (it->second) {
        setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        unsetenv(it->first.c_str());
      }
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST(SqlitePrefStoreDefaultFile, FollowsTheXdgDataFolderThenHome) {
  struct Case {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  };
  // An empty or relative XDG_DATA_HOME counts as unset and leads to the folder under HOME. With
  // neither variable the file lands in the current folder, and the application name moves into the
  // file name.
  const Case cases[] = {
      {"/data", "/home/miner", "/data/Orecrew/prefs.sqlite3"},
      {"", "/home/miner", "/home/miner/.local/share/Orecrew/prefs.sqlite3"},
      {"relative/data", "/home/miner", "/home/miner/.local/share/Orecrew/prefs.sqlite3"},
      {nullptr, "/home/miner", "/home/miner/.local/share/Orecrew/prefs.sqlite3"},
      {nullptr, nullptr, "./Orecrew-prefs.sqlite3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    // Lives inside the loop, so the real environment is back before the next case changes it.
    ScopedEnvironment environment;
    environment.Set("XDG_DATA_HOME", c.xdgDataHome);
    environment.Set("HOME", c.home);
    EXPECT_EQ(SqlitePrefStore::DefaultFile("Orecrew"), fs::path(c.expected));
  }
}

}  // namespace
}  // namespace Engine
