// Registry of process-wide resets.
#include "engine/core/ProcessState.h"

#include <utility>
#include <vector>

namespace Engine::ProcessState {

namespace {
struct Entry {
  std::string key;
  std::function<void()> reset;
};
std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}
}  // namespace

void OnReset(std::string_view key, std::function<void()> reset) {
  for (auto& e : Entries()) {
    if (e.key == key) {
      e.reset = std::move(reset);
      return;
    }
  }
  Entries().push_back({std::string(key), std::move(reset)});
}

void ResetAll() {
  // a reset may register further resets (a singleton made while clearing): walk by index
  for (size_t i = 0; i < Entries().size(); ++i) {
    auto reset = Entries()[i].reset;
    if (reset) reset();
  }
}

}  // namespace Engine::ProcessState
