// Where a user's files for the game live: $XDG_DATA_HOME/<app>/<file>, else
// ~/.local/share/<app>/<file>, else ./<app>-<file> when there is no home at all.
#pragma once

#include <filesystem>
#include <string_view>

namespace Engine {

std::filesystem::path UserDataFile(std::string_view app, std::string_view file);

}  // namespace Engine
