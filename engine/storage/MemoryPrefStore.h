// A preference store that lives only in memory, for tests and tools. It can be told to
// refuse writes, so a failed save can be exercised.
#pragma once

#include <map>
#include <string>

#include "engine/storage/PrefStore.h"

namespace Engine {

class MemoryPrefStore final : public PrefStore {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  MemoryPrefStore() = default;
  explicit MemoryPrefStore(Values initial) : _values(std::move(initial)) {}

  bool Has(std::string_view key) const override;
  std::optional<std::string> Text(std::string_view key) const override;
  bool PutText(std::string_view key, std::string_view value) override;
  // True when the key is gone afterwards (also when it was never there).
  bool Delete(std::string_view key) override;
  std::vector<std::string> Keys() const override;
  void Flush() override {}
  std::string Describe() const override { return "memory"; }

  // While set, PutText and Delete change nothing and answer false.
  void FailWrites(bool fail) { _failWrites = fail; }

 private:
  Values _values;
  bool _failWrites = false;
};

}  // namespace Engine
