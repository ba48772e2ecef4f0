// The shared store cases, instantiated here for the memory store, and its refused writes.
#include <algorithm>
#include <limits>

#include "engine/storage/MemoryPrefStore.h"
#include "tests/engine/storage/PrefStoreSuite.h"

namespace Engine {
namespace {

// Defines the cases of PrefStoreSuite and runs them on MemoryPrefStore: verbatim text,
// overwriting, deleting, listing keys and whole numbers. They reach the store only through
// Store(), and many call Reopen() midway so that the later checks see what the back end kept.
// Other back ends join by instantiating the suite in their own file, linked into the same program,
// so a case added here applies to them too. A separate test covers FailWrites, which the shared
// cases do not use.
struct TextCase {
  std::string name;
  std::string key;
  std::string value;
};

// Keys must differ from each other, because the test compares the number of stored keys with the
// number of cases. The lengths 8 and 3 in the last case are needed: without them the strings would
// end at the zero byte, as "zero" and "a".
std::vector<TextCase> TextCases() {
  return {
      {"plain", "player.name", "Digger"},
      {"empty value", "empty.value", ""},
      {"empty key", "", "stored under no name"},
      {"2 KB value", "big", std::string(2048, 'x') + "end"},
      {"UTF-8", "ore.名前", "Grünerz — 鉱石 ⛏ 🪨"},
      {"quotes in value", "quote.value", "'; DROP TABLE prefs; --"},
      {"quotes in key", "'; DROP TABLE prefs; --", "it's \"fine\""},
      {"embedded zero byte", std::string("zero\0key", 8), std::string("a\0b", 3)},
  };
}

TEST_P(PrefStoreSuite, TextIsStoredVerbatimAndSurvivesReopen) {
  const auto cases = TextCases();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Store().PutText(c.key, c.value));
    EXPECT_TRUE(Store().Has(c.key));
    EXPECT_EQ(Store().Text(c.key), c.value);
  }
  Store().Flush();
  Reopen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Store().Text(c.key), c.value);
  }
  EXPECT_EQ(Store().Keys().size(), cases.size());
}

// A default string_view has a null data pointer. SQLite, for one, binds a null text pointer as
// NULL, so a back end has to turn it into an empty text itself.
TEST_P(PrefStoreSuite, EmptyViewsStoreAnEmptyTextNotNothing) {
  ASSERT_TRUE(Store().PutText("blank", std::string_view{}));
  ASSERT_TRUE(Store().PutText(std::string_view{}, "under the empty key"));
  Reopen();
  EXPECT_EQ(Store().Text("blank"), "");
  EXPECT_EQ(Store().Text(""), "under the empty key");
}

TEST_P(PrefStoreSuite, OverwriteKeepsOnlyTheLatestValue) {
  ASSERT_TRUE(Store().PutText("ore", "first"));
  // The long value in the middle shows that a shorter one written over it leaves no remainder
  // behind.
  ASSERT_TRUE(Store().PutText("ore", std::string(3000, 'y')));
  ASSERT_TRUE(Store().PutText("ore", "last"));
  EXPECT_EQ(Store().Text("ore"), "last");
  Reopen();
  EXPECT_EQ(Store().Text("ore"), "last");
  EXPECT_EQ(Store().Keys(), std::vector<std::string>{"ore"});
}

TEST_P(PrefStoreSuite, DeleteRemovesOnlyThatKeyForGood) {
  ASSERT_TRUE(Store().PutText("gold", "1"));
  ASSERT_TRUE(Store().PutText("silver", "2"));
  EXPECT_TRUE(Store().Delete("gold"));
  EXPECT_FALSE(Store().Has("gold"));
  EXPECT_EQ(Store().Text("gold"), std::nullopt);
  // Deleting a key that is not there counts as success, because the key is absent afterwards.
  EXPECT_TRUE(Store().Delete("never.stored"));
  Reopen();
  EXPECT_FALSE(Store().Has("gold"));
  EXPECT_EQ(Store().Text("silver"), "2");
  // a deleted key can be stored again
  ASSERT_TRUE(Store().PutText("gold", "3"));
  Reopen();
  EXPECT_EQ(Store().Text("gold"), "3");
}

TEST_P(PrefStoreSuite, KeysListsEachStoredKeyOnce) {
  EXPECT_TRUE(Store().Keys().empty());
  for (const char* key : {"c", "a", "b", "a"}) ASSERT_TRUE(Store().PutText(key, key));
  ASSERT_TRUE(Store().Delete("b"));
  Reopen();
  auto keys = Store().Keys();
  // The suite leaves the order of Keys() to the back end, so it sorts before comparing.
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"a", "c"}));
  EXPECT_FALSE(Store().Has("b"));
  EXPECT_FALSE(Store().Has("missing"));
}

TEST_P(PrefStoreSuite, WholeNumbersRoundTripAsDecimalText) {
  // The two limits matter most: the smallest int64_t has no positive counterpart, so code that
  // reads the digits first and negates afterwards would overflow.
  const int64_t numbers[] = {0, -1, 42, std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()};
  for (size_t i = 0; i < std::size(numbers); ++i) ASSERT_TRUE(Store().PutNumber(fmt::format("n{}", i), numbers[i]));
  Reopen();
  for (size_t i = 0; i < std::size(numbers); ++i) {
    EXPECT_EQ(Store().Number(fmt::format("n{}", i)), numbers[i]);
    EXPECT_EQ(Store().Text(fmt::format("n{}", i)), fmt::format("{}", numbers[i]));
  }
  EXPECT_EQ(Store().Number("missing"), std::nullopt);
}

TEST_P(PrefStoreSuite, TextThatIsNotAWholeNumberReadsAsNoNumber) {
  // The whole text has to be a decimal number, without spaces or a remainder. The last entry has
  // 20 digits, above the int64_t maximum of 9223372036854775807, and must give no number instead
  // of a clipped one.
  for (const char* text : {"", "abc", "12abc", " 5", "5 ", "1.5", "0x10", "99999999999999999999"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(Store().PutText("n", text));
    EXPECT_EQ(Store().Number("n"), std::nullopt);
    EXPECT_EQ(Store().Text("n"), text);
  }
}

// Nothing to reopen: the store is its own storage, so Reopen() keeps the same object.
class MemoryBackEnd final : public PrefStoreBackEnd {
 public:
  PrefStore& Store() override { return _store; }
  void Reopen() override {}

 private:
  MemoryPrefStore _store;
};

// Ignores folder and log, since this back end has no file to open.
std::unique_ptr<PrefStoreBackEnd> MakeMemoryBackEnd(const std::filesystem::path&, Log&) {
  return std::make_unique<MemoryBackEnd>();
}

INSTANTIATE_TEST_SUITE_P(Memory, PrefStoreSuite, ::testing::Values(PrefStoreBackEndCase{"Memory", MakeMemoryBackEnd}),
                         BackEndName);

TEST(MemoryPrefStore, FailedWritesChangeNothingUntilAllowedAgain) {
  MemoryPrefStore store({{"gold", "10"}, {"silver", "5"}});
  store.FailWrites(true);
  EXPECT_FALSE(store.PutText("gold", "11"));
  EXPECT_FALSE(store.PutText("copper", "1"));
  EXPECT_FALSE(store.PutNumber("gold", 12));
  EXPECT_FALSE(store.Delete("silver"));
  EXPECT_EQ(store.Text("gold"), "10");
  EXPECT_FALSE(store.Has("copper"));
  // Reads the 5 given as text to the constructor, which shows that the refused delete left it
  // alone.
  EXPECT_EQ(store.Number("silver"), 5);

  store.FailWrites(false);
  EXPECT_TRUE(store.PutText("gold", "11"));
  EXPECT_EQ(store.Text("gold"), "11");
}

}  // namespace
}  // namespace Engine
