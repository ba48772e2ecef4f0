// The quick record reader: it reads exactly what the strict record reader reads, or declines
// and leaves the text to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/QuickRead.h"
#include "engine/motion/MotionSet.h"

namespace {

struct Step {
  ENGINE_FIELDS(at, where)
  float at = 0;
  Engine::Vec3 where;
};

struct Record {
  ENGINE_FIELDS(name, on, count, small, ratio, exact, steps, weights, tags)
  std::string name = "none";
  bool on = false;
  int count = 3;
  uint8_t small = 1;
  float ratio = 0.5f;
  double exact = 0;
  std::vector<Step> steps;
  std::map<std::string, float> weights;
  std::vector<std::string> tags;
};

// What the strict reader makes of the text, written out again (equal texts: equal values, bit for bit).
std::string ByDocument(const std::string& text) {
  Record r;
  EXPECT_TRUE(Engine::Json::FromText(text, r, nullptr, Engine::Json::ReadPolicy{true})) << text;
  return Engine::Json::ToText(r).value_or("?");
}

std::string Quickly(const std::string& text) {
  Record r;
  EXPECT_TRUE(Engine::Json::QuickRead(text, r)) << text;
  return Engine::Json::ToText(r).value_or("?");
}

TEST(QuickRead, ReadsWhatTheRecordReaderReads) {
  const char* texts[] = {
      R"({})",
      R"({"name": "Miner", "on": true, "count": -7, "small": 255, "ratio": 0.1, "exact": 0.1})",
      ("{\n\t\"steps\" : [ {\"at\": 0.03333, \"where\": [1.56, -0.0, 2]}, {\"where\": [1e-3, 4.4E+2, 0]} ],\r\n"
       "  \"weights\": {\"Speed\": 1, \"b\": 2.5e-1}, \"tags\": [\"a\", \"\"]}"),
      // long and short numbers on both sides of the exact quick path
      R"({"ratio": 9007199254740993e-5, "exact": 1234567890.123456789, "count": 2147483647,
          "steps": [{"at": 3.4028234e38, "where": [1e22, 1e23, 4.9e-324]}]})",
      R"({"on": false, "count": 0, "tags": [], "steps": [], "weights": {}})",
  };
  for (const char* text : texts) EXPECT_EQ(Quickly(text), ByDocument(text)) << text;
}

// Forms it leaves to the record reader: members unknown or given twice, values of another
// kind or out of range, escapes and bytes past ASCII in texts, broken text.
TEST(QuickRead, DeclinesEveryOtherForm) {
  const char* texts[] = {
      R"({"colour": 1})",
      R"({"count": 1, "count": 2})",
      R"({"weights": {"a": 1, "a": 2}})",
      R"({"count": 1.5})",
      R"({"count": 2147483648})",
      R"({"small": 256})",
      R"({"small": -1})",
      R"({"on": 1})",
      R"({"name": 5})",
      R"({"name": null})",
      R"({"name": "a\"b"})",
      "{\"name\": \"caf\xc3\xa9\"}",
      R"({"ratio": 1e999})",
      R"({"steps": [{"where": [1, 2]}]})",
      R"({"steps": [{"where": {"x": 1, "y": 2, "z": 3}}]})",
      R"({"tags": ["a",]})",
      R"({"on": truex})",
      R"({"count": 1} x)",
      R"({"count": )",
      R"([])",
  };
  for (const char* text : texts) {
    Record r;
    EXPECT_FALSE(Engine::Json::QuickRead(text, r)) << text;
  }
}

// The shipped motion sets take the quick path and read as the record reader reads them.
struct MotionFile {
  ENGINE_FIELDS(parameters, states, clips, defaultState)
  std::map<std::string, float> parameters;
  std::vector<Engine::MotionState> states;
  std::vector<Engine::MotionClip> clips;
  std::string defaultState;
};

TEST(QuickRead, ShippedMotionSetsReadTheSame) {
  const auto root = std::filesystem::path(ORECREW_TEST_FIXTURES) / ".." / ".." / "assets" / "Motion";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(root)) {
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    MotionFile quick, document;
    ASSERT_TRUE(Engine::Json::QuickRead(text.str(), quick)) << entry.path();
    ASSERT_TRUE(Engine::Json::FromText(text.str(), document, nullptr, Engine::Json::ReadPolicy{true}));
    EXPECT_EQ(Engine::Json::ToText(quick), Engine::Json::ToText(document)) << entry.path();
    ++files;
  }
  EXPECT_GE(files, 1);
}

}  // namespace
