// The application's version text, from the build's project version; tests may override it.
#pragma once

#include <string>
#include <string_view>

namespace Engine::AppInfo {

std::string_view VersionText();
void OverrideVersion(std::string_view version);  // empty restores the build's version

}  // namespace Engine::AppInfo
