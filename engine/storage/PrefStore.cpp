// Number access on top of the text store.
#include "engine/storage/PrefStore.h"

#include <fmt/format.h>

#include "engine/core/Numbers.h"

namespace Engine {

std::optional<int64_t> PrefStore::Number(std::string_view key) const {
  auto text = Text(key);
  if (!text) return std::nullopt;
  return ParseInt64(*text);
}

bool PrefStore::PutNumber(std::string_view key, int64_t value) { return PutText(key, fmt::format("{}", value)); }

}  // namespace Engine
