// The version text comes from the build and can be overridden by tests until the reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/AppInfo.h"
#include "engine/core/ProcessState.h"

namespace {

TEST(AppInfo, VersionIsTheBuildsUntilOverriddenAndReset) {
  const std::string built(Engine::AppInfo::VersionText());
  EXPECT_FALSE(built.empty());
  EXPECT_EQ(std::count(built.begin(), built.end(), '.'), 2) << built;
  Engine::AppInfo::OverrideVersion("9.9.9");
  EXPECT_EQ(Engine::AppInfo::VersionText(), "9.9.9");
  Engine::ProcessState::ResetAll();
  EXPECT_EQ(Engine::AppInfo::VersionText(), built);
}

}  // namespace
