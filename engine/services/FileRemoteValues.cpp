// File-backed remote values: scripted or file-read fetch results, answered on the timeline.
#include "engine/services/FileRemoteValues.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ServiceTimeline.h"

namespace Engine {

// Imitates a remote configuration service with three sets of values: defaults, fetched and active.
// Fetch reads the file into the fetched set, Activate copies that into the active set, and Text
// looks in the active set before the defaults. Answers and changes of these sets happen in work
// scheduled through Later, so a caller must wait for the callback before it relies on the result.
FileRemoteValues::FileRemoteValues(Runtime& runtime, RemoteFileSettings settings)
    : _runtime(runtime), _settings(std::move(settings)) {
  if (_settings.file.empty()) _settings.file = runtime.GetAssets().Root() / "dev" / "remote.json";
}

void FileRemoteValues::Later(std::function<void()> work) {
  // _alive ties the work to this object's lifetime, since the lambdas capture this as a raw
  // pointer.
  ServiceTimeline::Of(_runtime).After(_settings.answerDelay, _alive, std::move(work));
}

void FileRemoteValues::ScriptDependencies(bool ok, std::string status) {
  _dependenciesOk = ok;
  _dependencyStatus = std::move(status);
}

void FileRemoteValues::ScriptFetches(std::vector<RemoteFetchScript> fetches) {
  _script.insert(_script.end(), fetches.begin(), fetches.end());
}

void FileRemoteValues::CheckDependencies(std::function<void(bool ok, std::string status)> done) {
  Later([this, done = std::move(done)] {
    // The scripted answer is read when the callback is due, so a change made after the call still
    // counts.
    if (done) done(_dependenciesOk, _dependencyStatus);
  });
}

void FileRemoteValues::SetDefaults(RemoteDefaults defaults, std::function<void()> done) {
  Later([this, defaults = std::move(defaults), done = std::move(done)]() mutable {
    // The new defaults replace the earlier set as a whole; keys are not merged.
    _defaults = std::move(defaults);
    if (done) done();
  });
}

std::optional<RemoteDefaults> FileRemoteValues::ReadFile() const {
  std::ifstream in(_settings.file, std::ios::binary);
  if (!in) {
    _runtime.GetLog().Error(fmt::format("Remote values: cannot read {}", _settings.file.string()));
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string problem;
  const auto json = Json::Parse(text.str(), &problem);
  if (!json || !json->is_object()) {
    _runtime.GetLog().Error(fmt::format("Remote values: {}: {}", _settings.file.string(),
                                        json ? "expected an object of keys to values" : problem));
    return std::nullopt;
  }
  // Both "5" in quotes and a bare 5 become the text 5, so the JSON type is not kept.
  RemoteDefaults values;
  for (auto it = json->begin(); it != json->end(); ++it)
    values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  return values;
}

void FileRemoteValues::Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchOutcome)> done) {
  // LastStatus reports Pending from the call until the answer arrives.
  _status = FetchStatus::Pending;
  std::optional<RemoteFetchScript> scripted;
  // The scripted result is taken at the call, so overlapping fetches get their results in call
  // order.
  if (!_script.empty()) {
    scripted = _script.front();
    _script.pop_front();
  }
  const int64_t expiry = cacheExpiry.count() * kNanosPerSecond;
  Later([this, scripted, expiry, done = std::move(done)] {
    const Clock& clock = _runtime.GetClock();
    RemoteFetchScript result = scripted.value_or(RemoteFetchScript{});
    // With an expiry of 3600 seconds and a read 600 seconds ago, the fetch succeeds without
    // touching the file. An expiry of 0 forces a new read.
    const bool fresh = _haveFetched && expiry > 0 && clock.RealNanos() - _fetchedAtRealNanos < expiry;
    // Any other scripted result leaves the fetched values as they were.
    if (result.outcome == FetchOutcome::Completed && result.status == FetchStatus::Success && !fresh) {
      if (auto values = ReadFile()) {
        _fetched = std::move(*values);
        _haveFetched = true;
        _fetchedAtRealNanos = clock.RealNanos();
      } else {
        result = {FetchOutcome::Failed, FetchStatus::Failure, 0};
      }
    }
    _status = result.status;
    if (result.status == FetchStatus::Throttled) {
      // The throttle end is a local civil time, so the UTC offset is added first. At 12:00:00 UTC
      // with an offset of 120 minutes and a throttle of 30 seconds, it is 14:00:30.
      const int64_t localNanos = clock.UnixNanos() + static_cast<int64_t>(clock.UtcOffsetMinutes()) * 60 * kNanosPerSecond;
      _throttledUntil = CivilFromUnixNanos(localNanos + SecondsToNanos(result.throttleSeconds));
    }
    // Called last, so that the callback can read the new status and throttle time.
    if (done) done(result.outcome);
  });
}

void FileRemoteValues::Activate(std::function<void()> done) {
  Later([this, done = std::move(done)] {
    // Before the first successful fetch there is nothing to activate, so the active set stays as
    // it is and the callback still runs.
    if (_haveFetched) _active = _fetched;
    if (done) done();
  });
}

std::string FileRemoteValues::Text(std::string_view key) const {
  // A key that is active with an empty text still hides its default. A key in neither set gives an
  // empty string.
  if (auto it = _active.find(key); it != _active.end()) return it->second;
  if (auto it = _defaults.find(key); it != _defaults.end()) return it->second;
  return {};
}

}  // namespace Engine
