// JSON records: exact member names, defaults kept, strict types, non-finite reals refused.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Json.h"

namespace {

// Round-trips small records through the JSON layer and pins what a failed read or write reports.
// Progress holds an enum, a list of Slot records and a list of texts, so one record covers nested
// paths such as 'slots[1].level'. Tests that read or write a record begin with a fresh Progress,
// whose initial values are the defaults expected for members the text leaves out.
enum class Kind { Dirt, Stone, Gold };
ENGINE_ENUM(Kind, Dirt, Stone, Gold)

struct Slot {
  ENGINE_FIELDS(id, level)
  std::string id;
  int level = 1;
};

struct Progress {
  ENGINE_FIELDS(money, speed, kind, slots, names)
  int money = 100;
  float speed = 1.5f;
  // Written as its number, so Stone goes out as 1; reading also takes a member's name, such as
  // "Gold".
  Kind kind = Kind::Stone;
  std::vector<Slot> slots;
  std::vector<std::string> names;
};

TEST(JsonRecord, RoundTripIsCompactWithExactNames) {
  Progress p;
  p.money = 7;
  p.slots = {{"miner_1", 3}};
  auto text = Engine::Json::ToText(p);
  ASSERT_TRUE(text);
  // members in the order the record lists them
  EXPECT_EQ(*text, R"({"money":7,"speed":1.5,"kind":1,"slots":[{"id":"miner_1","level":3}],"names":[]})");
  Progress back;
  ASSERT_TRUE(Engine::Json::FromText(*text, back));
  EXPECT_EQ(back.money, 7);
  EXPECT_EQ(back.slots[0].id, "miner_1");
}

TEST(JsonRecord, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  Progress p;
  ASSERT_TRUE(Engine::Json::FromText(R"({"money": 5, "future": {"x": 1}, "kind": "Gold"})", p));
  EXPECT_EQ(p.money, 5);
  EXPECT_EQ(p.speed, 1.5f);
  EXPECT_EQ(p.kind, Kind::Gold);
}

TEST(JsonRecord, AWrongTypeNamesTheMemberAndChangesNothing) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"money": "lots"})", "member 'money': expected a whole number, got text"},
      {R"({"money": 1.5})", "member 'money': expected a whole number, got a number"},
      {R"({"slots": [{"id": "a"}, {"level": "x"}]})", "member 'slots[1].level': expected a whole number, got text"},
      {R"({"kind": "Diamond"})", "member 'kind': 'Diamond' is not a member"},
      {R"({"money": 1e40})", "member 'money': expected a whole number"},
      {R"([1, 2])", "expected an object, got a list"},
      {R"({"money": )", "not valid JSON: line 1, column"},
  };
  for (const auto& c : cases) {
    Progress p;
    // 42 is neither the default 100 nor a value in a case, so a reset to defaults would show as
    // well as a partial read.
    p.money = 42;
    Engine::Json::Error error;
    EXPECT_FALSE(Engine::Json::FromText(c.text, p, &error)) << c.text;
    // rfind from position 0 can match only at the start, so this is a prefix test and the message
    // may go on after it.
    EXPECT_EQ(error.Text().rfind(c.error, 0), 0u) << c.text << " -> " << error.Text();
    EXPECT_EQ(p.money, 42) << c.text;
  }
}

TEST(JsonRecord, NonFiniteRealsAreRefused) {
  Progress p;
  p.speed = std::nanf("");
  Engine::Json::Error error;
  EXPECT_FALSE(Engine::Json::ToText(p, &error));
  EXPECT_EQ(error.Text(), "member 'speed': not a finite number");
  p.speed = INFINITY;
  EXPECT_FALSE(Engine::Json::ToText(p));
}

TEST(JsonRecord, ParseErrorsGiveALineAndColumn) {
  std::string error;
  EXPECT_FALSE(Engine::Json::Parse("{\n  \"a\": 1,\n  ]\n}", &error));
  EXPECT_EQ(error.rfind("line 3, column", 0), 0u) << error;
}

}  // namespace
