// The memory store: a sorted map, with a switch that makes writes fail.
#include "engine/storage/MemoryPrefStore.h"

namespace Engine {

// Serves each call from one sorted map, whose comparator lets a string_view key be looked up
// without building a string.
bool MemoryPrefStore::Has(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<std::string> MemoryPrefStore::Text(std::string_view key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool MemoryPrefStore::PutText(std::string_view key, std::string_view value) {
  if (_failWrites) return false;
  if (auto it = _values.find(key); it != _values.end()) {
    it->second.assign(value);
  } else {
    _values.emplace(key, value);
  }
  return true;
}

// The switch is tested before the lookup, so while it is set even deleting an absent key answers
// false.
bool MemoryPrefStore::Delete(std::string_view key) {
  if (_failWrites) return false;
  if (auto it = _values.find(key); it != _values.end()) _values.erase(it);
  return true;
}

// Copies the keys in sorted order, so later writes do not affect the list.
std::vector<std::string> MemoryPrefStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_values.size());
  for (const auto& [key, value] : _values) keys.push_back(key);
  return keys;
}

}  // namespace Engine
