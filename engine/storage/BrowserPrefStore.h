// The browser's preference store: values in memory, written through as one JSON file (temp
// file renamed over it) in a folder the page keeps in IndexedDB; the page's persist hook copies
// the folder there at most once a frame after changes (PersistChanges) and on every flush.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/PrefStore.h"

namespace Engine {

class Log;

class BrowserPrefStore final : public PrefStore {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;
  // Starts copying the save folder to lasting browser storage; it finishes on its own.
  using Persist = std::function<void()>;

  // Reads the file; problems are logged, never thrown. A damaged file is kept aside under a
  // ".corrupt-<time>" name and the store starts empty.
  BrowserPrefStore(std::filesystem::path file, Log& log, Persist persist = {});

  // False when the folder cannot be written: puts fail, reads find what was loaded.
  bool IsOpen() const { return _open; }

  bool Has(std::string_view key) const override;
  std::optional<std::string> Text(std::string_view key) const override;
  // Written to the file before it answers; text that is not UTF-8 is refused (JSON holds only that).
  bool PutText(std::string_view key, std::string_view value) override;
  // True when the key is gone afterwards (also when it was never there).
  bool Delete(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  // Persists the changes now (quit, pause, the page going away).
  void Flush() override { PersistChanges(); }
  std::string Describe() const override { return _file.string(); }

  // Runs the persist hook once if anything changed since it last ran; true when it ran.
  bool PersistChanges();
  bool HasUnpersistedChanges() const { return _changed; }
  uint64_t PersistCount() const { return _persists; }

  // The file's text: {"orecrew-prefs":1,"values":{"<key>":"<value>",...}}, keys sorted.
  // Nothing (with the reason) when a key or value is not UTF-8.
  static std::optional<std::string> Encode(const Values& values, std::string& problem);
  // Nothing (with the reason) when the text is not such a file.
  static std::optional<Values> Decode(std::string_view text, std::string& problem);

  // Where the page keeps the file: the folder "/save" that it mounts on IndexedDB.
  static std::filesystem::path DefaultFile() { return "/save/prefs.json"; }

 private:
  bool Load(std::string& problem, bool& damaged);
  bool SetAside();
  // Writes the values as they stand; logs and answers false on failure.
  bool Write(std::string_view verb, std::string_view key);

  std::filesystem::path _file;
  Log& _log;
  Persist _persist;
  Values _values;
  bool _open = false;
  bool _changed = false;
  uint64_t _persists = 0;
};

}  // namespace Engine
