// The remote configuration service as the game sees it: a dependency check, defaults, a
// fetch with a cache expiry, the last fetch's status, activation, and text values by key.
// Every callback runs on the main thread (through the runtime's MainQueue).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "engine/core/Reflect.h"

namespace Engine {

enum class FetchOutcome : uint8_t { Cancelled, Failed, Completed };
ENGINE_ENUM(FetchOutcome, Cancelled, Failed, Completed)

enum class FetchStatus : uint8_t { Success, Throttled, Failure, Pending };
ENGINE_ENUM(FetchStatus, Success, Throttled, Failure, Pending)

using RemoteDefaults = std::map<std::string, std::string, std::less<>>;

class RemoteValues {
 public:
  virtual ~RemoteValues() = default;

  virtual void CheckDependencies(std::function<void(bool ok, std::string status)> done) = 0;
  virtual void SetDefaults(RemoteDefaults defaults, std::function<void()> done) = 0;
  // Values fetched less than cacheExpiry ago are kept instead of asking again; 0 always asks.
  virtual void Fetch(std::chrono::seconds cacheExpiry, std::function<void(FetchOutcome)> done) = 0;
  virtual FetchStatus LastStatus() const = 0;
  // Local wall-clock time at which a throttled fetch may be tried again.
  virtual LocalDateTime ThrottledUntil() const = 0;
  // Makes the last fetched values the ones Text reads.
  virtual void Activate(std::function<void()> done) = 0;
  // The active value, else the default, else "".
  virtual std::string Text(std::string_view key) const = 0;
};

}  // namespace Engine
