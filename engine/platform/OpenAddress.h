// Opening a web or store address in the device's browser or store app. Addresses may come
// from remote configuration, so only https:// and the store schemes (market://, itms-apps://)
// pass, and the address reaches the launcher as one argument, never through a shell.
// By default the address is only recorded (headless, tests); a windowed back end turns launching on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/EngineSystem.h"

namespace Engine {

class Runtime;

// https, market or itms-apps (scheme in any case), a host after "://", no control characters.
bool IsOpenableAddress(std::string_view address);
// What a desktop or a page hands to the system's browser: http://, https:// (a host after the
// slashes) or mailto:, with no spaces or control characters.
bool IsBrowserOpenableAddress(std::string_view address);

struct AddressRequest {
  std::string address;
  uint64_t frame = 0;
  bool allowed = false;
  bool launched = false;
};

class AddressOpener final : public EngineSystem {
 public:
  static AddressOpener& Of(Runtime& runtime);
  AddressOpener() = default;
  AddressOpener(const AddressOpener&) = delete;
  AddressOpener& operator=(const AddressOpener&) = delete;
  ~AddressOpener() override;

  // Off by default: allowed addresses are recorded and nothing is launched.
  void SetLaunch(bool launch) { _launch = launch; }
  bool Launches() const { return _launch; }

  // True when the address passed the check (and, when launching, the launcher started).
  // A refused address is one error line.
  bool Open(std::string_view address);
  const std::vector<AddressRequest>& Requests() const { return _requests; }
  // Calls `open` for each allowed request not launched here, made since `seen` (advanced
  // past them): how a back end with its own launcher (window, page) picks up its work.
  template <class Fn>
  void TakeNewRequests(size_t& seen, Fn&& open) const {
    for (; seen < _requests.size(); ++seen)
      if (_requests[seen].allowed && !_requests[seen].launched) open(_requests[seen]);
  }

  // Collects launcher processes that have ended.
  void OnPlatform(Runtime& runtime) override;

 private:
  bool Launch(const std::string& address, Runtime& runtime);
  void Reap();

  bool _launch = false;
  std::vector<AddressRequest> _requests;
  std::vector<int> _launchers;  // process ids still to be collected
};

// Opens the address through the running game's opener; false (with an error line) when none runs.
bool OpenAddress(std::string_view address);

}  // namespace Engine
