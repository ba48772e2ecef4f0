// The saved record store: defaults on an empty store, fresh copies from GetData, unreadable
// text moved aside, saves that cannot be written, and the JSON shapes of every value class.
#include <gtest/gtest.h>

#include <limits>
#include <regex>

#include "engine/core/Json.h"
#include "game/config/LevelData.h"
#include "game/save/AttemptLocalData.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/MoneyLocalData.h"
#include "game/save/PickaxeUnlockedLocalData.h"
#include "game/save/PowerUpRecords.h"
#include "game/save/ResourceLocalData.h"
#include "game/save/SoliderRecords.h"
#include "game/save/VersionLocalData.h"
#include "tests/game/config/HubTest.h"

namespace {

namespace LocalData = DataLoader::Runtime::LocalData;
namespace Level = DataLoader::Runtime::Level;
namespace PowerUp = DataLoader::Runtime::PowerUp;

// Checks the saved records from two sides: the value a record hands out and the raw JSON text kept
// in the store under its key. A test calls MakeHubs first, with key and text pairs if the store
// should not start empty, then changes records and compares GetData with Stored. Json turns a
// value into text so that it can be compared whole, and ReadBack, which needs no hubs, takes a
// class through read, write and read again. Errors that a test provokes are claimed with
// ExpectError.
template <class T>
std::string Json(const T& value) {
  // The marker is not valid JSON, so a value that cannot be written fails the comparison with a
  // readable text instead of an access to an empty optional.
  return Engine::Json::ToText(value).value_or("<unwritable>");
}

class PlayerPrefDataTest : public Testing::HubTest {};

TEST_F(PlayerPrefDataTest, AnEmptyStoreGivesEveryDefaultAndOnlyTheCrewIsWritten) {
  MakeHubs();
  // The texts are compared whole, so member names, their order and the number format are fixed
  // too: a real value of 1 is written 1.0, a level 1. A map that was never saved is null, not an
  // empty object.
  const struct {
    const char* record;
    std::string json;
    std::string expected;
  } cases[] = {
      {"speed", Json(saves->SpeedLocalData()->GetData()), R"({"name":"1","level":1,"value":1.0,"price":0.0})"},
      {"miners", Json(saves->MinersLocalData()->GetData()), R"({"name":"1","level":1,"value":0.0,"price":0.0})"},
      {"income", Json(saves->IncomeLocalData()->GetData()), R"({"name":"1","level":1,"value":30.0,"price":0.0})"},
      {"money", Json(saves->MoneyLocalData()->GetData()), R"({"money":0})"},
      {"map", Json(saves->MapLocalData()->GetData()), "null"},
      {"level", Json(saves->LevelSaveData()->GetData()), R"({"level":1,"subLevel":1})"},
      {"resource", Json(saves->ResourceLocalData()->GetData()), R"({"Resources":{}})"},
      {"soldiers picked", Json(saves->SoliderLocalData()->GetData()), "[]"},
      {"soldiers owned", Json(saves->SoliderUnlockedLocalData()->GetData()), "[]"},
      {"pickaxes", Json(saves->PickaxeUnlockedLocalData()->GetData()),
       R"([{"name":"Level_1","damage":1.0,"damageBoss":1.5,"isSelected":true}])"},
      {"slots", Json(saves->SoliderSlotLocalData()->GetData()), "1"},
      {"bosses", Json(saves->BossCollectionLocalData()->GetData()), "[]"},
      {"attempts", Json(saves->AttemptLocalData()->GetData()), "0"},
      {"version", Json(saves->VersionLocalData()->GetData()), "\"0.0\""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.json, c.expected) << c.record;

  // The GetData calls above must leave no trace: apart from the crew, the defaults live in memory
  // only and no key appears for them.
  EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"MinerNumberKey"}));
  const auto crew = Engine::Json::Value::parse(Stored("MinerNumberKey"));
  ASSERT_TRUE(crew.is_object());
  EXPECT_EQ(crew.size(), 2u);
  ASSERT_EQ(crew["minersActive"].size(), 1u);
  const auto& miner = crew["minersActive"][0];
  EXPECT_EQ(miner.size(), 3u);
  // The id is generated anew, so only its shape can be checked: digits, a #, then a number that
  // may be negative.
  EXPECT_TRUE(std::regex_match(miner["id"].get<std::string>(), std::regex(R"(^\d+#-?\d+$)"))) << miner["id"];
  EXPECT_EQ(miner["level"], 1);
  // Items that are not set are written as null, whereas an idle list without miners is written as
  // an empty list. A reader has to accept both forms.
  EXPECT_TRUE(miner["items"].is_null());
  EXPECT_TRUE(crew["minersIdle"].is_array());
  EXPECT_TRUE(crew["minersIdle"].empty());
  EXPECT_TRUE(game->Log().Contains("Save data :{\"minersActive\":"));
}

TEST_F(PlayerPrefDataTest, GetDataReturnsAFreshCopyEachTime) {
  MakeHubs();
  auto& money = *saves->MoneyLocalData();
  // Two copies are taken before the change: one is edited, the other shows what an earlier reader
  // still holds.
  auto first = money.GetData();
  auto second = money.GetData();
  EXPECT_EQ(first.money, second.money);
  first.money = 40;
  EXPECT_EQ(money.GetData().money, 0);  // a change not saved is not seen
  money.Save(first);
  EXPECT_EQ(second.money, 0);  // stale
  EXPECT_EQ(money.GetData().money, 40);
  EXPECT_EQ(Stored("money"), R"({"money":40})");
}

TEST_F(PlayerPrefDataTest, AnUnreadableRecordIsMovedAsideAndTheOthersLoad) {
  // Two kinds of damage beside a good record. The money text stops after its 9 characters, so the
  // parser fails at column 10; SlotUnlocked is valid JSON but of the wrong type. Each must be
  // reported for its own key without stopping the others.
  MakeHubs({}, {{"money", "{\"money\":"}, {"LevelKey", R"({"level":3,"subLevel":2})"}, {"SlotUnlocked", "\"two\""}});
  ExpectError("Saved record \"money\" is unreadable (not valid JSON: line 1, column 10: syntax error");
  ExpectError("Saved record \"SlotUnlocked\" is unreadable (expected a whole number, got text)");
  EXPECT_EQ(Stored("money.corrupt"), "{\"money\":");
  EXPECT_EQ(Stored("money"), "{\"money\":");  // untouched until the next save
  EXPECT_EQ(saves->MoneyLocalData()->GetMoney(), 0);
  EXPECT_EQ(saves->MoneyLocalData()->GetData().money, 0);  // read again: reported once only
  EXPECT_EQ(saves->LevelSaveData()->GetCurrentLevel(), 3);
  // The damaged slot record falls back to the same default as on an empty store, 1.
  EXPECT_EQ(saves->SoliderSlotLocalData()->GetData(), 1);
  EXPECT_NE(saves->AttemptLocalData(), nullptr);  // the records after them exist
  EXPECT_NE(saves->VersionLocalData(), nullptr);
  // The sum starts from the default 0, so 5 is stored. Only this save replaces the damaged text
  // under the key itself.
  EXPECT_TRUE(saves->MoneyLocalData()->AddMoney(5));
  EXPECT_EQ(Stored("money"), R"({"money":5})");
}

TEST_F(PlayerPrefDataTest, AnOlderBackupIsKeptAndAnUnreadableCrewIsReplacedAtOnce) {
  // The money text is valid JSON of the wrong kind and its backup key is already taken, so the
  // older backup must win. The crew text fails one level deeper, inside a member, and its backup
  // key is free.
  MakeHubs({}, {{"money", "[]"}, {"money.corrupt", "older"}, {"MinerNumberKey", "{\"minersActive\":7}"}});
  ExpectError("Saved record \"money\" is unreadable (expected an object, got a list); an older copy stays");
  ExpectError("Saved record \"MinerNumberKey\" is unreadable (member 'minersActive': expected a list");
  EXPECT_EQ(Stored("money.corrupt"), "older");
  EXPECT_EQ(Stored("MinerNumberKey.corrupt"), "{\"minersActive\":7}");
  // The test saves nothing itself, yet the store already holds a readable crew with one active
  // miner: the replacement is written during loading, not at the next change.
  EXPECT_EQ(saves->MinerInformationLocalData()->GetData().minersActive.size(), 1u);  // the default crew, saved
  EXPECT_EQ(Engine::Json::Value::parse(Stored("MinerNumberKey"))["minersActive"].size(), 1u);
}

TEST_F(PlayerPrefDataTest, ASaveThatCannotBeWrittenKeepsThePreviousText) {
  MakeHubs();
  auto& speed = *saves->SpeedLocalData();
  auto step = speed.GetData();
  step.level = 2;
  ASSERT_TRUE(speed.Save(step));
  const std::string before = Stored("speed");
  // JSON has no form for NaN, so turning the step into text fails at the member value, and the
  // stored text with level 2 has to survive.
  step.value = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(speed.Save(step));
  ExpectError("Save of \"speed\" failed (member 'value': not a finite number)");
  EXPECT_EQ(Stored("speed"), before);

  auto& money = *saves->MoneyLocalData();
  ASSERT_TRUE(money.AddMoney(10));
  // This time the text is fine and the store refuses it. AddMoney returns false although the 5 was
  // added: memory holds 15, the store 10. A caller must not read false as "nothing changed".
  MemoryStore().FailWrites(true);
  EXPECT_FALSE(money.AddMoney(5));
  ExpectError("Save of \"money\" failed: the store refused the write");
  EXPECT_EQ(money.GetMoney(), 15);  // the amount in memory stays changed
  EXPECT_EQ(Stored("money"), R"({"money":10})");
}

TEST_F(PlayerPrefDataTest, MoneySaturatesInsteadOfWrapping) {
  MakeHubs();
  auto& money = *saves->MoneyLocalData();
  // From 0 this gives 2147483646, so 5 more would pass the int limit; the amount stops at
  // 2147483647. Taking 7 away then counts from that limit and leaves 2147483640.
  money.AddMoney(std::numeric_limits<int>::max() - 1);
  money.AddMoney(5);
  EXPECT_EQ(money.GetMoney(), std::numeric_limits<int>::max());
  money.AddMoney(-7);
  EXPECT_EQ(money.GetMoney(), std::numeric_limits<int>::max() - 7);
  EXPECT_TRUE(money.CheckMoney(std::numeric_limits<int>::max() - 7));
  // The price here is 2147483640.5, half a unit more than the amount. An equal price passes, this
  // one must not; a price cut to a whole number would.
  EXPECT_FALSE(money.CheckMoney(std::numeric_limits<int>::max() - 6.5));
}

// Readers match members by name: a missing member keeps the class's initial value, an
// unknown one is ignored, the order does not matter; writing it again reads back the same.
template <class T>
T ReadBack(const std::string& text) {
  T value{};
  Engine::Json::Error error;
  EXPECT_TRUE(Engine::Json::FromText(text, value, &error)) << text << ": " << error.Text();
  T again{};
  EXPECT_TRUE(Engine::Json::FromText(Json(value), again, &error)) << error.Text();
  // Comparing texts needs no operator== from the classes. The value of the first read is returned,
  // so callers check what the given text itself produced.
  EXPECT_EQ(Json(again), Json(value));
  return value;
}

TEST_F(PlayerPrefDataTest, EveryValueClassRoundTripsThroughJson) {
  auto power = ReadBack<PowerUp::PowerUpData>(R"({"price":12.5,"unknown":[1],"value":0.1,"name":"3"})");
  EXPECT_EQ(power.level, 0);
  EXPECT_EQ(Json(power), R"({"name":"3","level":0,"value":0.1,"price":12.5})");  // shortest reals, declared order

  EXPECT_EQ(ReadBack<LocalData::Money>(R"({"extra":true})").money, 0);

  // One idle miner lacks items and the other has a list, so both states of the optional make the
  // round trip.
  auto crew = ReadBack<LocalData::MinerInformations>(
      R"({"minersIdle":[{"level":2,"id":"a"},{"items":[{"dataLevel":3,"id":"p"}],"id":"b"}],"x":0})");
  EXPECT_TRUE(crew.minersActive.empty());
  ASSERT_EQ(crew.minersIdle.size(), 2u);
  EXPECT_FALSE(crew.minersIdle[0].items.has_value());
  ASSERT_TRUE(crew.minersIdle[1].items.has_value());
  EXPECT_EQ((*crew.minersIdle[1].items)[0].dataLevel, 3);
  EXPECT_EQ(crew.minersIdle[1].level, 0);
  EXPECT_NE(Json(crew).find(R"("items":null)"), std::string::npos);

  EXPECT_EQ(ReadBack<Level::LevelSaveInformation>(R"({"subLevel":4})").level, 1);

  // The position arrives as z, x, y and must leave as x, y, z, with whole coordinates written as
  // 1.0 and 3.0. The absent hp and enabled keep their initial 1 and true.
  auto map = ReadBack<Level::SaveMapData>(
      R"({"mapIndex":2,"map":[{"resourceId":"Dirt","position":{"z":3,"x":1,"y":2.5},"stateIndex":1}]})");
  ASSERT_EQ(map.map.size(), 1u);
  EXPECT_EQ(map.map[0].hp, 1);
  EXPECT_TRUE(map.map[0].enabled);
  EXPECT_FLOAT_EQ(map.map[0].position.y, 2.5f);
  EXPECT_NE(Json(map).find(R"("position":{"x":1.0,"y":2.5,"z":3.0})"), std::string::npos);

  EXPECT_EQ(ReadBack<LocalData::ResourceSaveData>(R"({"Resources":{"Stone":1,"Gold":3}})").Resources.at("Gold"), 3);
  auto merge = ReadBack<LocalData::ElementMerge>(R"({"tier":2,"name":"Knight","what":"ever"})");
  EXPECT_EQ(merge.tier, 2);
  EXPECT_TRUE(merge.id.empty());
  EXPECT_EQ(ReadBack<LocalData::SoliderSaveData>(R"({"level":5,"name":"Archer"})").level, 5);
  auto pickaxe = ReadBack<LocalData::PickaxeUnlockedData>(R"({"isSelected":true,"name":"Level_2","damage":2.5})");
  EXPECT_TRUE(pickaxe.isSelected);
  EXPECT_EQ(pickaxe.damageBoss, 0);
  EXPECT_EQ(ReadBack<LocalData::BossCollectionData>(R"({"skillId":"Up_Income_01","bossId":"Ogre"})").bossId, "Ogre");
  EXPECT_EQ(ReadBack<Level::HoleInGame>(R"({"levelPower":3})").levelSize, 1);
  // The last three values have no object around them: a bare number, a bare text and null for an
  // optional without a value.
  EXPECT_EQ(ReadBack<int>("2"), 2);
  EXPECT_EQ(ReadBack<std::string>("\"0.0\""), "0.0");
  EXPECT_FALSE(ReadBack<std::optional<Level::SaveMapData>>("null").has_value());
}

}  // namespace
