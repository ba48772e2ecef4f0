// Remote values read from a local JSON file (by default <assets>/dev/remote.json): an object
// of keys to values, text as it stands and any other value as its compact JSON text. Each
// fetch reads the file again. Scriptable for tests: the dependency check's answer and the
// outcome and status of the next fetches (throttled for some seconds, failure, pending...).
#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/RemoteValues.h"

namespace Engine {

class Runtime;

struct RemoteFileSettings {
  std::filesystem::path file;  // empty: <asset root>/dev/remote.json
  double answerDelay = 0.1;    // real seconds from a call to its callback
};

struct RemoteFetchScript {
  FetchOutcome outcome = FetchOutcome::Completed;
  FetchStatus status = FetchStatus::Success;
  double throttleSeconds = 0;  // with Throttled: how long until a fetch may be tried again
};

class FileRemoteValues final : public RemoteValues {
 public:
  explicit FileRemoteValues(Runtime& runtime, RemoteFileSettings settings = {});

  void CheckDependencies(std::function<void(bool ok, std::string status)> done) override;
  void SetDefaults(RemoteDefaults defaults, std::function<void()> done) override;
  void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchOutcome)> done) override;
  FetchStatus LastStatus() const override { return _status; }
  LocalDateTime ThrottledUntil() const override { return _throttledUntil; }
  void Activate(std::function<void()> done) override;
  std::string Text(std::string_view key) const override;

  void ScriptDependencies(bool ok, std::string status);
  void ScriptFetches(std::vector<RemoteFetchScript> fetches);
  const std::filesystem::path& File() const { return _settings.file; }

 private:
  void Later(std::function<void()> work);
  // The file's values, or nothing after an error line.
  std::optional<RemoteDefaults> ReadFile() const;

  Runtime& _runtime;
  RemoteFileSettings _settings;
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  bool _dependenciesOk = true;
  std::string _dependencyStatus = "Available";
  std::deque<RemoteFetchScript> _script;
  RemoteDefaults _defaults, _fetched, _active;
  bool _haveFetched = false;
  int64_t _fetchedAtRealNanos = -1;
  FetchStatus _status = FetchStatus::Pending;
  LocalDateTime _throttledUntil;
};

}  // namespace Engine
