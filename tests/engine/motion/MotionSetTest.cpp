// Motion set files: each kind of fault in a set is one error line naming the file and the member.
#include <gtest/gtest.h>

#include <string>

#include "TestRuntime.h"
#include "engine/motion/MotionSet.h"

namespace {

// Every reference here resolves, so a case's edit is the only fault in its copy. The cases match
// this text literally, spaces included, so reformatting it means updating their search strings.
constexpr const char* kGoodSet =
    R"({"parameters": {"Speed": 1}, "defaultState": "Run",
        "clips": [{"name": "Run", "length": 1, "loop": true,
                   "events": [{"time": 0.5, "function": "OnEvent", "argument": "Step"}]}],
        "states": [{"name": "Run", "clip": "Run", "speedParameter": "Speed"}]})";

struct FaultCase {
  const char* name;
  // Must occur in kGoodSet; only its first occurrence is replaced.
  const char* find;
  const char* replace;
  // The message after the file prefix, which the test adds itself.
  const char* error;
};

class MotionSetFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(MotionSetFaultTest, IsOneNamedErrorLine) {
  const FaultCase& c = GetParam();
  std::string text = kGoodSet;
  // If the search string is absent, find gives npos and replace throws std::out_of_range, so a
  // stale case fails instead of testing the unchanged set.
  text.replace(text.find(c.find), std::string(c.find).size(), c.replace);
  Testing::TempDir dir;
  dir.Write("Motion/Good.json", kGoodSet);
  dir.Write("Motion/Bad.json", text);
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));

  // Shows the unedited set loads, which pins the failure below on the edit.
  EXPECT_NE(game->GetAssets().Get<Engine::MotionSet>("Motion/Good"), nullptr);
  EXPECT_EQ(game->GetAssets().Get<Engine::MotionSet>("Motion/Bad"), nullptr);
  const auto errors = game.Errors();
  // Counts errors from both loads, so the good set must add none and the bad one must not report
  // follow-on faults.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], std::string("assets/Motion/Bad.json: ") + c.error);
}

// The reported member can differ from the edited one: emptying "parameters" leaves
// "speedParameter" naming a missing "Speed", and the error points at states[0].
INSTANTIATE_TEST_SUITE_P(
    Faults, MotionSetFaultTest,
    ::testing::Values(
        FaultCase{"UnknownMember", "\"length\"", "\"lenght\"", "member 'clips[0].lenght': unknown member"},
        FaultCase{"WrongType", "\"loop\": true", "\"loop\": \"yes\"",
                  "member 'clips[0].loop': expected true or false, got text"},
        FaultCase{"StateWithoutClip", "\"clip\": \"Run\"", "\"clip\": \"Walk\"", "member 'states[0].clip': no clip 'Walk'"},
        FaultCase{"UnknownSpeedParameter", "{\"Speed\": 1}", "{}",
                  "member 'states[0].speedParameter': no parameter 'Speed'"},
        FaultCase{"EventPastTheEnd", "\"time\": 0.5", "\"time\": 1.5", "member 'clips[0].events[0].time': outside 0 to 1"},
        FaultCase{"UnknownDefaultState", "\"defaultState\": \"Run\"", "\"defaultState\": \"Jump\"",
                  "member 'defaultState': no state 'Jump'"}),
    [](const auto& entry) { return std::string(entry.param.name); });

}  // namespace
