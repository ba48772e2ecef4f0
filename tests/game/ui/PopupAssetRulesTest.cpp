// The popup rules of the asset check: a template saved switched off, a popup without a show
// animation or with an empty one, a template without its popup on top and a template named
// after one popup class holding another are each one named error; the shipped popups pass.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"

namespace {

struct RuleCase {
  const char* what;
  const char* file;  // under Popup/
  const char* node;  // the template's node object
  const char* error;  // nullptr: none
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.what; }

constexpr const char* kTrack = R"({"type": "TweenTrack", "fields": {"steps": [{"property": "scale", "to": [1, 1, 1]}]}})";

std::string Node(const std::string& name, const std::string& attachments, bool on = true) {
  return R"({"node": {"name": ")" + name + R"(", "on": )" + (on ? "true" : "false") + R"(, "attachments": [)" +
         attachments + "]}}";
}

class PopupAssetRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PopupAssetRulesTest, EachBrokenTemplateIsOneNamedError) {
  const RuleCase& c = GetParam();
  Testing::TempDir dir;
  dir.Write(std::string("Popup/") + c.file + ".json", c.node);
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  Engine::LintSummary summary;
  Engine::AssetLint::CheckFile(game.Rt(), std::string("Popup/") + c.file, summary);
  const auto errors = game.Errors();
  if (!c.error) {
    EXPECT_TRUE(errors.empty()) << errors.front();
    return;
  }
  ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors.front());
  EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
}

const std::string kGood = Node("TextPopup", std::string(R"({"type": "TextPopup"}, )") + kTrack);
const std::string kOff = Node("TextPopup", std::string(R"({"type": "TextPopup"}, )") + kTrack, false);
const std::string kStill = Node("TextPopup", R"({"type": "TextPopup"})");
const std::string kEmpty = Node("TextPopup", R"({"type": "TextPopup"}, {"type": "TweenTrack"})");
const std::string kNoPopup = Node("Panel", kTrack);
const std::string kWrong = Node("TextPopup", std::string(R"({"type": "MinePopup"}, )") + kTrack);
const std::string kOther = Node("LosePopup", std::string(R"({"type": "MinePopup"}, )") + kTrack);

INSTANTIATE_TEST_SUITE_P(
    Table, PopupAssetRulesTest,
    ::testing::Values(RuleCase{"a good popup", "TextPopup", kGood.c_str(), nullptr},
                      RuleCase{"another template of a class", "LosePopup", kOther.c_str(), nullptr},
                      RuleCase{"saved off", "TextPopup", kOff.c_str(), "popup templates are saved switched on"},
                      RuleCase{"no animation", "TextPopup", kStill.c_str(), "TextPopup has no show animation"},
                      RuleCase{"an empty animation", "TextPopup", kEmpty.c_str(), "show animation 0 of TextPopup has no step"},
                      RuleCase{"no popup", "Panel", kNoPopup.c_str(), "holds its popup on its top node"},
                      RuleCase{"the wrong class", "TextPopup", kWrong.c_str(), "the template of TextPopup holds MinePopup"}));

TEST(PopupAssetRulesShippedTest, TheShippedPopupsPass) {
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(ORECREW_SOURCE_ASSETS));
  Engine::LintSummary summary;
  for (const char* name : {"MinePopup", "LosePopup", "ToastPopup", "TextPopup", "PopupUpDateVersion"})
    Engine::AssetLint::CheckFile(game.Rt(), std::string("Popup/") + name, summary);
  EXPECT_EQ(summary.files, 5);
  EXPECT_EQ(summary.problems, 0);
  EXPECT_TRUE(game.Errors().empty());
}

}  // namespace
