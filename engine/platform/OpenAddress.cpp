// Address checks, the record of requests, and the launcher: posix_spawnp("xdg-open") natively.
#include "engine/platform/OpenAddress.h"

#include <fmt/format.h>

#include <array>
#include <cstring>

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
// Decides which addresses may be opened, keeps a record of every request made to an AddressOpener,
// and can start the system's launcher for the allowed ones. OpenAddress finds the running game's
// opener; Open checks, traces, launches if that is turned on, and records the outcome. Launched
// processes stay in _launchers until Reap, called from OnPlatform and the destructor, collects
// them.
extern char** environ;
#endif

#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

namespace {

constexpr std::array<std::string_view, 3> kSchemes = {"https", "market", "itms-apps"};

// For log lines: control characters shown as '?'.
std::string Printable(std::string_view text) {
  std::string out(text.substr(0, 200));
  for (char& c : out) {
    // Plain char may be signed, and then the bytes of UTF-8 text from 0x80 up would be negative
    // and count as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return text.size() > 200 ? out + "..." : out;
}

}  // namespace

bool IsOpenableAddress(std::string_view address) {
  const size_t mark = address.find("://");
  if (mark == std::string_view::npos || mark + 3 >= address.size() || address[mark + 3] == '/') return false;
  const std::string_view scheme = address.substr(0, mark);
  bool known = false;
  for (auto allowed : kSchemes) known = known || EqualsIgnoreCase(scheme, allowed);
  if (!known) return false;
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

bool IsBrowserOpenableAddress(std::string_view address) {
  for (char c : address) {
    const auto u = static_cast<unsigned char>(c);
    // Unlike IsOpenableAddress, this also refuses the space, 0x20.
    if (u <= 0x20 || u == 0x7f) return false;
  }
  auto hasPrefix = [&](std::string_view prefix) {
    return address.size() >= prefix.size() && EqualsIgnoreCase(address.substr(0, prefix.size()), prefix);
  };
  for (std::string_view web : std::array<std::string_view, 2>{"http://", "https://"})
    if (hasPrefix(web)) return address.size() > web.size() && address[web.size()] != '/';
  if (hasPrefix("mailto:")) return address.size() > 7;
  return false;
}

AddressOpener& AddressOpener::Of(Runtime& runtime) { return SystemOf<AddressOpener>(runtime); }

AddressOpener::~AddressOpener() { Reap(); }

bool AddressOpener::Open(std::string_view address) {
  Runtime* rt = &Rt();
  AddressRequest request{std::string(address), rt ? rt->GetClock().Frame() : 0, IsOpenableAddress(address), false};
  Log& log = rt ? rt->GetLog() : CurrentLog();
  if (rt) rt->GetTrace().Record("address", fmt::format("{} {}", request.allowed ? "open" : "refused", request.address));
  if (!request.allowed) {
    log.Error(fmt::format("Refused to open the address '{}': only https://, market:// and itms-apps:// addresses are opened",
                          Printable(address)));
  } else if (_launch && rt) {
    request.launched = Launch(request.address, *rt);
  }
  // Refused and failed requests are recorded too. The list only grows, which keeps the `seen`
  // index of TakeNewRequests valid.
  _requests.push_back(request);
  // With launching off, an allowed address counts as a success although nothing was started here.
  return request.allowed && (!_launch || request.launched);
}

#ifdef __EMSCRIPTEN__

bool AddressOpener::Launch(const std::string& address, Runtime& runtime) {
  // the browser build will hand the address to window.open
  runtime.GetLog().Warning(fmt::format("The browser build does not open addresses yet: '{}'", Printable(address)));
  return false;
}

void AddressOpener::Reap() {}

#else

bool AddressOpener::Launch(const std::string& address, Runtime& runtime) {
  std::string program = "xdg-open";
  // argv takes pointers to writable characters, hence the local copies.
  std::string argument = address;  // one argument, whatever it holds
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message is made from `failed` and not
  // from errno. Success means the launcher started, not that the address was shown.
  const int failed = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (failed != 0) {
    runtime.GetLog().Error(
        fmt::format("Could not open the address '{}': starting {} failed: {}", Printable(address), program, std::strerror(failed)));
    return false;
  }
  _launchers.push_back(static_cast<int>(pid));
  return true;
}

void AddressOpener::Reap() {
  std::erase_if(_launchers, [](int pid) {
    int status = 0;
    // With WNOHANG the call does not block: 0 means the child still runs and its id is kept; its
    // id or -1 drops it from the list. Without this, ended launchers would stay as zombies.
    return waitpid(static_cast<pid_t>(pid), &status, WNOHANG) != 0;  // ended, or not ours any more
  });
}

#endif

void AddressOpener::OnPlatform(Runtime&) {
  if (!_launchers.empty()) Reap();
}

bool OpenAddress(std::string_view address) {
  Runtime* rt = CurrentRuntime();
  if (!rt) {
    CurrentLog().Error(fmt::format("Cannot open the address '{}': no game is running", Printable(address)));
    return false;
  }
  return AddressOpener::Of(*rt).Open(address);
}

}  // namespace Engine
