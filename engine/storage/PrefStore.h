// The preference store: a persistent map from key text to value text, where the game keeps
// its saved records and settings. Reads come from memory; a put reports whether it was
// stored, so a failed write can fail a save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class PrefStore {
 public:
  virtual ~PrefStore() = default;

  virtual bool Has(std::string_view key) const = 0;
  virtual std::optional<std::string> Text(std::string_view key) const = 0;
  // Stores the value durably (one transaction); false when it could not be stored,
  // in which case the previous value stays.
  virtual bool PutText(std::string_view key, std::string_view value) = 0;
  virtual bool Delete(std::string_view key) = 0;
  virtual std::vector<std::string> Keys() const = 0;
  // Makes everything written so far safe against losing the process (quit, focus loss, pause).
  virtual void Flush() = 0;
  // Where the values live, for log lines ("memory", a file path).
  virtual std::string Describe() const = 0;

  // Whole numbers are kept as their decimal text; a value that is not one reads as nothing.
  std::optional<int64_t> Number(std::string_view key) const;
  bool PutNumber(std::string_view key, int64_t value);
};

}  // namespace Engine
