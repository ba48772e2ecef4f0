// The per-user data file path from the XDG base directory rules.
#include "engine/platform/UserData.h"

#include <cstdlib>
#include <string>

namespace Engine {

std::filesystem::path UserDataFile(std::string_view app, std::string_view file) {
  const std::string folder(app), name(file);
  // relative values are ignored, as the XDG base directory rules ask
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && std::filesystem::path(data).is_absolute())
    return std::filesystem::path(data) / folder / name;
  if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local" / "share" / folder / name;
  return std::filesystem::path(".") / (folder + "-" + name);
}

}  // namespace Engine
