// The ability framework: abilities and conditions made by class name from a description list,
// event routing by animEventName, conditions that must all be met, the countdown, and
// clearing that silences the old set at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/TypeRegistry.h"
#include "game/characters/AbilityManager.h"
#include "game/characters/AnimationCharacterFarmeByFarme.h"
#include "game/characters/CountDownCondition.h"
#include "tests/game/config/HubTest.h"

namespace {

using DataLoader::Runtime::AbilityInfo;
using DataLoader::Runtime::ConditionInfo;

// Counts what the framework asks of it.
class ProbeAbility : public Ability {
 public:
  void ActionCallBack() override { ++actions; }
  void EndActionCallBack() override { ++ends; }
  void ExecuteAbility() override { ++executions; }
  int actions = 0;
  int ends = 0;
  int executions = 0;
};
// A second class name, because a list may hold a class once: two abilities in one Init need two
// names.
class OtherProbeAbility : public ProbeAbility {};

// A condition the test sets by hand.
class FlagCondition : public BaseCondition {
 public:
  void Set(bool met) { OnSuitableCondition(met); }
  void ResetCondition() override { OnSuitableCondition(false); }
};

class AbilityManagerTest : public Testing::HubTest {
 protected:
  // Init finds classes by name in the global registry, so the probes must be registered before a
  // test builds its first list.
  void SetUp() override {
    auto& registry = Engine::TypeRegistry::Global();
    registry.Add<ProbeAbility>("ProbeAbility");
    registry.Add<OtherProbeAbility>("OtherProbeAbility");
    registry.Add<FlagCondition>("FlagCondition");
    HubTest::SetUp();
    MakeCharacter();
  }
  // The manager sits on the hero and the event source on a child node, as separate components.
  // Calling it again makes a second hero and points the fields at that one; the earlier hero is
  // not removed here.
  void MakeCharacter() {
    auto& character = Rt().MakeNode("Hero");
    hero = &character;
    manager = &character.Attach<AbilityManager>();
    source = &Rt().MakeNode("Model", &character).Attach<AnimationCharacterFarmeByFarme>();
  }
  // The name doubles as the class name to create. All abilities described here wait for "Strike",
  // and rawId goes to each of the listed conditions.
  static AbilityInfo Describe(const std::string& name, std::vector<std::string> conditions = {},
                              const std::string& rawId = "") {
    AbilityInfo info;
    info.name = name;
    info.data.animEventName = "Strike";
    info.data.speedAnim = 1.5;
    for (const auto& condition : conditions) {
      ConditionInfo c;
      c.name = condition;
      c.rawParams->id = rawId;
      info.conditions->push_back(c);
    }
    return info;
  }
  ProbeAbility& Probe(const std::string& name = "ProbeAbility") {
    auto* ability = dynamic_cast<ProbeAbility*>(manager->GetAbility(name));
    EXPECT_NE(ability, nullptr) << name;
    return *ability;
  }
  // The index follows the conditions that were made, in list order; at() throws when there is no
  // such entry.
  FlagCondition& Flag(const std::string& ability, size_t index) {
    return *dynamic_cast<FlagCondition*>(manager->GetConditions(ability).at(index));
  }
  // Counts components on the hero's own node, derived classes included, so asking for Ability also
  // finds a ProbeAbility. Components waiting for the flush are why callers run a frame first.
  template <class T>
  size_t CountOnHero() {
    std::vector<T*> found;
    hero->GetAll(found);
    return found.size();
  }

  // A Ref can still be asked whether the node lives after a discard; the raw pointers below
  // cannot.
  Engine::Ref<Engine::Node> hero;
  AbilityManager* manager = nullptr;
  AnimationCharacterFarmeByFarme* source = nullptr;
};

TEST_F(AbilityManagerTest, EventsRouteByTheAbilitysEventName) {
  manager->Init({Describe("ProbeAbility")}, source);
  auto& probe = Probe();
  struct Case {
    const char* event;
    int actions;
    int ends;
  };
  // Only the exact name and the exact name behind "OnEnd" count. A bare "OnEnd", another case
  // ("strike") or a longer tail ("OnEndStrikes") reaches neither callback.
  for (const Case& c : {Case{"Strike", 1, 0}, Case{"OnEndStrike", 0, 1}, Case{"OnEnd", 0, 0}, Case{"strike", 0, 0},
                        Case{"OnEndStrikes", 0, 0}, Case{"Skill", 0, 0}}) {
    probe.actions = probe.ends = 0;
    source->OnEvent(c.event);
    EXPECT_EQ(probe.actions, c.actions) << c.event;
    EXPECT_EQ(probe.ends, c.ends) << c.event;
  }
  // without conditions only events drive it: the manager never runs it
  manager->ExecuteAbility("ProbeAbility");
  EXPECT_EQ(probe.executions, 0);
}

TEST_F(AbilityManagerTest, UnknownAndRepeatedClassNamesAreSkipped) {
  // ProbeAbility and CountDownCondition are both real classes, but each is also listed in the
  // other's role, which must be refused just like an unknown name.
  manager->Init({Describe("ProbeAbility", {"FlagCondition", "NoSuchCondition", "ProbeAbility"}),
                 Describe("NoSuchAbility"), Describe("CountDownCondition"), Describe("ProbeAbility")},
                source);
  ExpectError("'NoSuchCondition' of the ability 'ProbeAbility' is not a condition class");
  ExpectError("'ProbeAbility' of the ability 'ProbeAbility' is not a condition class");
  ExpectError("'NoSuchAbility' is not an ability class");
  ExpectError("'CountDownCondition' is not an ability class");
  ExpectError("the ability 'ProbeAbility' is listed twice");
  EXPECT_EQ(manager->m_AbilityMap.size(), 1u);
  EXPECT_EQ(CountOnHero<Ability>(), 1u);
  EXPECT_EQ(CountOnHero<BaseCondition>(), 1u);
  EXPECT_EQ(manager->GetConditions("ProbeAbility").size(), 1u);
  // The refused repeat must not leave a second subscription, or one strike would act twice.
  EXPECT_EQ(source->SubscriberCount(), 1u);
  EXPECT_EQ(manager->abilities.size(), 4u);  // the list as given
}

TEST_F(AbilityManagerTest, EveryConditionMustBeMet) {
  manager->Init({Describe("ProbeAbility", {"FlagCondition", "FlagCondition"})}, source);
  auto& probe = Probe();
  Flag("ProbeAbility", 0).Set(true);
  EXPECT_EQ(probe.executions, 0);
  // The change to met makes the manager look at all conditions of the ability; this is the one
  // that completes the set, so the ability runs once.
  Flag("ProbeAbility", 1).Set(true);
  EXPECT_EQ(probe.executions, 1);
  Flag("ProbeAbility", 1).Set(true);  // no change: nothing asked
  EXPECT_EQ(probe.executions, 1);
  probe.ResetCondition();  // both back to unmet, the manager asked each time
  EXPECT_FALSE(Flag("ProbeAbility", 0).IsSuitable());
  EXPECT_FALSE(Flag("ProbeAbility", 1).IsSuitable());
  EXPECT_EQ(probe.executions, 1);
}

TEST_F(AbilityManagerTest, ACountdownIsMetOnceOnTheFirstFrameAfterItsTime) {
  // A condition's raw id leads to a row of RawData, whose last column names the row of
  // ConditionTimeData. Raw_Two ends at 2 seconds; Raw_Lost points at "Nowhere", which has no row.
  MakeHubs(FixtureCopy({{"Data/RawData.tsv", "#id\tkeyResourcesData\tidResourcesData\n"
                                             "Raw_Two\tConditionTimeData\tTwo\n"
                                             "Raw_Lost\tConditionTimeData\tNowhere\n"},
                        {"Data/ConditionTimeData.tsv", "#id\ttime\nTwo\t2\n"}}));
  MakeCharacter();
  game->Frames(1);
  manager->Init({Describe("ProbeAbility", {"CountDownCondition"}, "Raw_Two"),
                 Describe("OtherProbeAbility", {"CountDownCondition"}, "Raw_Lost")},
                source);
  ExpectError("no condition time for raw data 'Raw_Lost' (condition time 'Nowhere'); never met");
  auto& probe = Probe();
  auto& lost = Probe("OtherProbeAbility");
  game->Frames(120);  // 2 s of countdown
  // 120 frames of 1/60 s make exactly 2 s, and the time has to be passed, not just reached.
  EXPECT_EQ(probe.executions, 0);
  game->Frames(2);
  EXPECT_EQ(probe.executions, 1);
  game->Seconds(3);
  EXPECT_EQ(probe.executions, 1);  // met stays met until reset

  probe.ResetCondition();
  EXPECT_FALSE(manager->GetConditions("ProbeAbility")[0]->IsSuitable());
  EXPECT_EQ(probe.executions, 1);
  // The reset starts the full 2 s again, so 2.05 s is just enough for a second run.
  game->Seconds(2.05);
  EXPECT_EQ(probe.executions, 2);
  lost.ResetCondition();  // no time: a reset does not start it either
  game->Seconds(1);
  EXPECT_EQ(lost.executions, 0);
}

TEST_F(AbilityManagerTest, ARebuildInOneFrameLeavesOnlyTheNewSetListening) {
  manager->Init({Describe("ProbeAbility", {"FlagCondition"})}, source);
  game->Frames(1);
  auto& old = Probe();
  auto& oldFlag = Flag("ProbeAbility", 0);
  // ClearOrAdd empties the manager already on the node and hands back that same one, so the
  // manager field stays valid.
  AbilityManager::ClearOrAdd(manager->GetNode()).Init({Describe("ProbeAbility", {"FlagCondition"})}, source);
  auto& rebuilt = Probe();
  // The old components live until the flush at the frame's end, which is why the old references
  // can still be used below.
  ASSERT_NE(&old, &rebuilt);
  source->OnEvent("Strike");  // the same frame as the rebuild
  EXPECT_EQ(old.actions, 0);
  EXPECT_EQ(rebuilt.actions, 1);
  oldFlag.Set(true);  // the old condition no longer asks the manager
  EXPECT_EQ(rebuilt.executions, 0);
  // The old ability's subscription ended at the clear, not at the flush.
  EXPECT_EQ(source->SubscriberCount(), 1u);

  game->Frames(1);  // the old components are gone at the flush
  EXPECT_EQ(CountOnHero<Ability>(), 1u);
  EXPECT_EQ(CountOnHero<BaseCondition>(), 1u);
  EXPECT_EQ(manager->GetNode().Get<AbilityManager>(), manager);
}

TEST_F(AbilityManagerTest, TheAbilitiesGoWithTheManagerOrTheCharacter) {
  manager->Init({Describe("ProbeAbility", {"FlagCondition"})}, source);
  game->Frames(1);
  manager->Remove();  // the manager alone
  // The component is about to be destroyed, so the pointer must not be used again before
  // MakeCharacter sets it.
  manager = nullptr;
  game->Frames(1);
  EXPECT_EQ(CountOnHero<Ability>(), 0u);
  EXPECT_EQ(CountOnHero<BaseCondition>(), 0u);
  // The source lives on the model node and survives the manager, so a subscription left behind
  // would call into a destroyed ability.
  EXPECT_EQ(source->SubscriberCount(), 0u);

  MakeCharacter();
  manager->Init({Describe("ProbeAbility", {"FlagCondition"})}, source);
  hero->Discard();  // the whole character
  game->Frames(1);
  EXPECT_FALSE(hero.Alive());
}

}  // namespace
