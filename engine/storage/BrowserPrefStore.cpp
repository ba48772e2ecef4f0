// Browser store: a sorted map written through as JSON (temp file + rename), persisted by the page's hook.
#include "engine/storage/BrowserPrefStore.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {

// Keeps all preferences in a sorted map and rewrites the whole JSON file on each change. The
// constructor loads the file through Load and Decode, and _open records whether writing is allowed
// from then on. PutText and Delete change the map first, because Write encodes the map as it
// stands, and put the old entry back if Write fails. A successful Write sets _changed, which
// PersistChanges later clears when it runs the page's hook, so several writes can share one run.
constexpr std::string_view kFormatMember = "orecrew-prefs";
constexpr int kFormatVersion = 1;
constexpr std::string_view kValuesMember = "values";
constexpr int kMaxAsideAttempts = 1000;

std::filesystem::path WithSuffix(std::filesystem::path path, std::string_view suffix) {
  path += std::string(suffix);
  return path;
}

// Sits next to the real file, so the rename in Write stays within one folder and replaces the file
// in one step.
std::filesystem::path TempFile(const std::filesystem::path& file) { return WithSuffix(file, ".tmp"); }

// Keys in log lines: shortened, control characters as '?'.
std::string Shown(std::string_view key) {
  std::string out(key.substr(0, 80));
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return key.size() > 80 ? out + "..." : out;
}

// Asks the serializer itself, so the answer agrees with the failure that Encode is tracing.
bool DumpsAsJson(std::string_view text) {
  try {
    (void)Json::Value(std::string(text)).dump();
    return true;
  } catch (const Json::Value::type_error&) {
    return false;
  }
}

}  // namespace

std::optional<std::string> BrowserPrefStore::Encode(const Values& values, std::string& problem) {
  Json::Value file = Json::Value::object();
  file[std::string(kFormatMember)] = kFormatVersion;
  // The reference stays good because no further member is added to file after this.
  Json::Value& out = file[std::string(kValuesMember)] = Json::Value::object();
  for (const auto& [key, value] : values) out[key] = value;
  try {
    // Text that is not UTF-8 comes to light only here: the assignments above accept any bytes, and
    // dump throws on them.
    return file.dump();
  } catch (const Json::Value::type_error&) {
    // only the failing case pays for finding the culprit
    for (const auto& [key, value] : values) {
      if (!DumpsAsJson(key)) {
        problem = fmt::format("the key '{}' is not UTF-8 text", Shown(key));
        return std::nullopt;
      }
      if (!DumpsAsJson(value)) {
        problem = fmt::format("the value of '{}' is not UTF-8 text", Shown(key));
        return std::nullopt;
      }
    }
    problem = "the values could not be written as JSON";
    return std::nullopt;
  }
}

std::optional<BrowserPrefStore::Values> BrowserPrefStore::Decode(std::string_view text, std::string& problem) {
  std::string parseError;
  auto file = Json::Parse(text, &parseError);
  if (!file) {
    problem = fmt::format("not JSON ({})", parseError);
    return std::nullopt;
  }
  if (!file->is_object()) {
    problem = fmt::format("the file holds {}, not an object", Json::KindName(*file));
    return std::nullopt;
  }
  const auto format = file->find(std::string(kFormatMember));
  // The type is tested before the number is read, so a text "1" or a fractional 1.0 is refused
  // rather than converted.
  if (format == file->end() || !format->is_number_integer() || format->get<int64_t>() != kFormatVersion) {
    problem = fmt::format("member '{}' is not {}", kFormatMember, kFormatVersion);
    return std::nullopt;
  }
  const auto values = file->find(std::string(kValuesMember));
  if (values == file->end() || !values->is_object()) {
    problem = fmt::format("member '{}' is not an object", kValuesMember);
    return std::nullopt;
  }
  Values out;
  for (auto it = values->begin(); it != values->end(); ++it) {
    // One value that is not text rejects the whole file; no partly filled map is handed back.
    if (!it->is_string()) {
      problem = fmt::format("the value of '{}' is {}, not text", Shown(it.key()), Json::KindName(*it));
      return std::nullopt;
    }
    out.emplace(it.key(), it->get<std::string>());
  }
  return out;
}

BrowserPrefStore::BrowserPrefStore(std::filesystem::path file, Log& log, Persist persist)
    : _file(std::move(file)), _log(log), _persist(std::move(persist)) {
  std::string problem;
  bool damaged = false;
  if (Load(problem, damaged)) {
    _log.Info(fmt::format("prefs: {} values from {}", _values.size(), Describe()));
    return;
  }
  if (damaged) {
    _log.Error(fmt::format("prefs: {} is damaged ({}); setting it aside and starting afresh", Describe(), problem));
    // Load left the map empty and the store closed. Once the old file is out of the way the store
    // opens empty, and the first successful write creates a new file.
    _open = SetAside();
    return;
  }
  _log.Error(fmt::format("prefs: could not open {}: {}; settings will not be saved", Describe(), problem));
}

// Returns false in two ways: with damaged set when the file was read but not understood, which
// lets the constructor move it aside, and with damaged unset when the folder or file could not be
// reached, in which case the file stays where it is.
bool BrowserPrefStore::Load(std::string& problem, bool& damaged) {
  std::error_code error;
  if (_file.has_parent_path()) {
    std::filesystem::create_directories(_file.parent_path(), error);
    if (error) {
      problem = fmt::format("the folder cannot be made: {}", error.message());
      return false;
    }
  }
  // a write that stopped half way: the file it was to replace is still whole
  if (std::filesystem::exists(TempFile(_file), error)) {
    std::filesystem::remove(TempFile(_file), error);
    _log.Warning(fmt::format("prefs: dropped an unfinished write next to {}", Describe()));
  }
  if (!std::filesystem::exists(_file, error)) {
    // No file and no error is a first start: the store opens empty. An error means it is unknown
    // whether a file is there, so the store stays closed rather than risk replacing one.
    _open = !error;
    if (error) problem = error.message();
    return _open;
  }
  std::ifstream in(_file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A file that could not be opened leaves the stream failed without reaching its end. It is not
  // reported as damaged, since its content was never seen.
  if (!in.good() && !in.eof()) {
    problem = "the file cannot be read";
    return false;
  }
  auto values = Decode(text.str(), problem);
  if (!values) {
    damaged = true;
    return false;
  }
  _values = std::move(*values);
  _open = true;
  return true;
}

bool BrowserPrefStore::SetAside() {
  const std::string stamp = fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::time(nullptr)));
  const std::string base = fmt::format("{}.corrupt-{}", _file.filename().string(), stamp);
  std::error_code error;
  for (int attempt = 1; attempt <= kMaxAsideAttempts; ++attempt) {
    // The stamp counts whole seconds, so a second damaged file in the same second gets "-2" after
    // the name, then "-3" and so on.
    const auto aside = _file.parent_path() / (attempt == 1 ? base : fmt::format("{}-{}", base, attempt));
    // Needed because a rename can silently replace an existing file, here an earlier set-aside
    // copy.
    if (std::filesystem::exists(aside, error)) continue;
    std::filesystem::rename(_file, aside, error);
    if (error) {
      _log.Error(fmt::format("prefs: could not move the damaged {} aside to {}: {}; settings will not be saved",
                             Describe(), aside.string(), error.message()));
      return false;
    }
    _log.Warning(fmt::format("prefs: kept the damaged file as {}", aside.string()));
    return true;
  }
  _log.Error(fmt::format("prefs: no free name to keep the damaged {} aside; leaving it untouched, settings will not "
                         "be saved", Describe()));
  return false;
}

// The order protects the old file: encode, write the temporary file, check it, and only then
// rename. A failure at any step leaves the previous file in place, and the caller restores the map
// to match.
bool BrowserPrefStore::Write(std::string_view verb, std::string_view key) {
  const auto fail = [&](const std::string& why) {
    _log.Error(fmt::format("prefs: {} '{}' in {} failed: {}", verb, Shown(key), Describe(), why));
    return false;
  };
  if (!_open) {
    // The log key includes verb and preference key, so repeated attempts on one setting while the
    // store is closed are logged once.
    _log.ErrorOnce(fmt::format("prefs-closed:{}:{}:{}", Describe(), verb, key),
                   fmt::format("prefs: {} '{}' in {} failed: the store is not open", verb, Shown(key), Describe()));
    return false;
  }
  std::string problem;
  const auto text = Encode(_values, problem);
  if (!text) return fail(problem);
  const auto temp = TempFile(_file);
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text->data(), static_cast<std::streamsize>(text->size()));
    // Closed by hand so that an error in the last flush shows in the test below; the destructor
    // would swallow it.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return fail(fmt::format("writing {} failed", temp.string()));
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, _file, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return fail(fmt::format("renaming {} failed: {}", temp.string(), error.message()));
  }
  _changed = true;
  return true;
}

bool BrowserPrefStore::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<std::string> BrowserPrefStore::Text(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> BrowserPrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;
}

bool BrowserPrefStore::PutText(std::string_view key, std::string_view value) {
  std::optional<std::string> before;
  auto it = _values.find(key);
  if (it != _values.end()) {
    // An unchanged value skips the file. With the store closed, Write is called just to log the
    // failure and answer false.
    if (it->second == value) return _open || Write("storing", key);  // nothing to write
    before = std::move(it->second);
    it->second.assign(value.data(), value.size());
  } else {
    it = _values.emplace(std::string(key), std::string(value)).first;
  }
  // Write does not alter the map, so the iterator is still valid for the rollback.
  if (Write("storing", key)) return true;
  if (before) {
    it->second = std::move(*before);
  } else {
    _values.erase(it);
  }
  return false;
}

bool BrowserPrefStore::Delete(std::string_view key) {
  auto it = _values.find(key);
  // An absent key needs no write, but a closed store still answers false.
  if (it == _values.end()) return _open || Write("deleting", key);
  std::string before = std::move(it->second);
  _values.erase(it);
  if (Write("deleting", key)) return true;
  _values.emplace(std::string(key), std::move(before));
  return false;
}

bool BrowserPrefStore::PersistChanges() {
  if (!_changed) return false;
  // Cleared before the hook runs, so a write made during the hook would count as a new change.
  // Without a hook the run is still counted and answers true.
  _changed = false;
  ++_persists;
  if (_persist) _persist();
  return true;
}

}  // namespace Engine
