// The store side of the saved records: reading, backing up unreadable text, and writing with
// the "Save data :" line and a trace entry.
#include "game/save/PlayerPrefData.h"

#include <fmt/format.h>

#include "engine/runtime/Runtime.h"

namespace DataLoader::Runtime::QuillfenLocalData::Detail {

// No runtime and no such key look the same to the caller: both make OnLoad take the default.
std::optional<std::string> StoredText(std::string_view key) {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (!rt) return std::nullopt;
  return rt->GetPrefs().Text(key);
}

void KeepUnreadable(std::string_view key, std::string_view text, const Engine::Json::Error& error) {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (!rt) return;
  const std::string backup = std::string(key) + ".corrupt";
  std::string kept = "kept under \"" + backup + "\"";
  // The check comes before the write so that the first backup is never overwritten: for "money"
  // the copy goes to "money.corrupt" only if that key is free.
  if (rt->GetPrefs().Has(backup)) kept = "an older copy stays under \"" + backup + "\"";
  else if (!rt->GetPrefs().PutText(backup, text)) kept = "no copy could be kept";
  rt->GetLog().Error(fmt::format("Saved record \"{}\" is unreadable ({}); {}; using the default", key, error.Text(), kept));
}

bool Store(std::string_view key, const std::optional<std::string>& text, const Engine::Json::Error& error) {
  Engine::Runtime* rt = Engine::CurrentRuntime();
  if (!text) {
    // Logged through CurrentLog because the runtime may be null here.
    Engine::CurrentLog().Error(fmt::format("Save of \"{}\" failed ({}); the store keeps the previous text", key, error.Text()));
    return false;
  }
  // The null test must come first, as it guards the call after it and everything below.
  if (!rt || !rt->GetPrefs().PutText(key, *text)) {
    Engine::CurrentLog().Error(fmt::format("Save of \"{}\" failed: the store refused the write; it keeps the previous text", key));
    return false;
  }
  // Reached only after a successful write, so neither the log line nor the trace entry appears for
  // a failed save.
  rt->GetLog().Info("Save data :" + *text);
  rt->GetTrace().Record("save", key);
  return true;
}

}  // namespace DataLoader::Runtime::QuillfenLocalData::Detail
