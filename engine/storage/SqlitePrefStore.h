// The native preference store: one SQLite file in WAL mode behind one connection, with
// every value mirrored in memory so reads never touch the disk. A damaged file is kept
// aside under a ".corrupt-<time>" name and a fresh database takes its place.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "engine/storage/PrefStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class Log;

class SqlitePrefStore final : public PrefStore {
 public:
  // Opens (or creates) the file and its folders; problems are logged, never thrown.
  explicit SqlitePrefStore(std::filesystem::path file, Log& log);
  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  // False when not even a fresh database could be opened: puts fail, reads find nothing.
  bool IsOpen() const { return _db != nullptr; }

  bool Has(std::string_view key) const override;
  std::optional<std::string> Text(std::string_view key) const override;
  bool PutText(std::string_view key, std::string_view value) override;
  // True when the key is gone afterwards (also when it was never there).
  bool Delete(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  // Moves the write-ahead log into the main file without waiting for readers.
  void Flush() override;
  std::string Describe() const override { return _file.string(); }

  // $XDG_DATA_HOME/<app>/prefs.sqlite3, else ~/.local/share/<app>/prefs.sqlite3,
  // else ./<app>-prefs.sqlite3.
  static std::filesystem::path DefaultFile(std::string_view appName);

 private:
  enum class OpenOutcome { Open, Corrupt, Failed };

  OpenOutcome Open(std::string& problem);
  OpenOutcome LoadValues(std::string& problem);
  void Close();
  bool SetAside();
  // Runs a prepared write with the key (and value) bound; logs and answers false on failure.
  bool RunWrite(sqlite3_stmt* statement, std::string_view verb, std::string_view key,
                std::optional<std::string_view> value);

  std::filesystem::path _file;
  Log& _log;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _delete = nullptr;
  std::map<std::string, std::string, std::less<>> _values;
};

}  // namespace Engine
