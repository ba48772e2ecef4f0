// The tap pickaxe's damages from the selected pickaxe and the collected tap-damage skill (the
// percent bonus cut exactly), the model and damages following a new selection, and what stays
// when there is no selection or no model.
#include "game/map/PickaxeEffect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/Node.h"
#include "game/config/SkillBossData.h"
#include "game/save/BossCollectionLocalData.h"
#include "game/save/PickaxeUnlockedLocalData.h"
#include "tests/game/config/HubTest.h"

namespace {

using DataLoader::Runtime::LocalData::PickaxeUnlockedData;

constexpr const char* kModel = R"({"node": {"name": "Model"}})";

struct DamageCase {
  double damage;
  double damageBoss;
  // A percentage added to both damages; nullopt means the skill is neither in the table nor
  // collected.
  std::optional<double> skill;  // the collected tap-damage skill's value
  int expectedDamage;
  int expectedBoss;
};

class PickaxeEffectTest : public Testing::HubTest {
 protected:
  // Call this before Select and MakePickaxe: it builds the hubs, and with them the saves those two
  // rely on. Without a skill the table keeps only its header row.
  void Make(std::optional<double> skill) {
    const std::string skills = "#id\tvalue\tdescription\n" +
                               (skill ? std::string(DataLoader::Runtime::SkillBossId::TAP_DAMAGE) + "\t" +
                                            std::to_string(*skill) + "\tTap damage\n"
                                      : std::string());
    // Each pickaxe name needs its own model file here. "Unmodelled" is left out on purpose, so
    // that selecting it fails for want of a model.
    MakeHubs(FixtureCopy({{"Data/SKillBoss.tsv", skills},
                          {"Prefabs/Pickaxe/Level_1.json", kModel},
                          {"Prefabs/Pickaxe/Picked.json", kModel},
                          {"Prefabs/Pickaxe/Other.json", kModel}}));
    // The table row only gives the skill its value; the player owns it through a collected boss
    // that carries the same id.
    if (skill) saves->BossCollectionLocalData()->AddBossToCollection({"Golem", std::string(DataLoader::Runtime::SkillBossId::TAP_DAMAGE)});
  }
  // The pickaxe is added unselected and then selected by name, so the selection goes through the
  // same call whether or not a PickaxeEffect is already alive.
  void Select(const std::string& name, double damage, double damageBoss) {
    saves->PickaxeUnlockedLocalData()->AddPickaxeUnlockedData({name, damage, damageBoss, false});
    saves->PickaxeUnlockedLocalData()->SetPickaxeSelected(name);
  }
  // Select a pickaxe first: the tests read damages and model as soon as this returns. The
  // container is set before the frame runs, so the model has a parent to go under.
  PickaxeEffect& MakePickaxe() {
    Engine::Node& node = Rt().MakeNode("Pickaxe");
    auto& effect = node.Attach<PickaxeEffect>();
    effect.pickaxeContainer = &Rt().MakeNode("Container", &node);
    game->Frames(1);
    return effect;
  }
};

class PickaxeDamageTest : public PickaxeEffectTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PickaxeDamageTest, IsThePickaxesDamagePlusTheSkillCutToWholeNumbers) {
  const auto& c = GetParam();
  Make(c.skill);
  Select("Picked", c.damage, c.damageBoss);
  PickaxeEffect& effect = MakePickaxe();
  EXPECT_EQ(effect.Damage(), c.expectedDamage);
  EXPECT_EQ(effect.DamageBoss(), c.expectedBoss);
  ASSERT_TRUE(effect.pickaxe);
  EXPECT_EQ(effect.pickaxe->Parent(), effect.pickaxeContainer.Get());
  EXPECT_FALSE(effect.pickaxe->OnSelf());  // shown only at a tap
}

// 3 with 50 percent is 4.5, cut to 4, while 10 gives 15. 25 with 16 percent is exactly 29, but 25
// * 1.16 in doubles lands just below 29 and a plain cut would give 28.
INSTANTIATE_TEST_SUITE_P(Table, PickaxeDamageTest,
                         ::testing::Values(DamageCase{3, 10, 50, 4, 15}, DamageCase{50, 50, 6, 53, 53},
                                           DamageCase{25, 25, 16, 29, 29}, DamageCase{3, 10, std::nullopt, 3, 10}));

TEST_F(PickaxeEffectTest, ANewSelectionBringsItsModelAndDamages) {
  Make(std::nullopt);
  Select("Picked", 3, 10);
  PickaxeEffect& effect = MakePickaxe();
  // A Ref turns false once its node is destroyed, so the old model can be tested after the change;
  // a raw pointer would dangle.
  Engine::Ref<Engine::Node> first = effect.pickaxe;
  Select("Other", 7, 20);  // publishes "ChangePickaxe"
  game->Frames(1);
  EXPECT_EQ(effect.Damage(), 7);
  EXPECT_EQ(effect.DamageBoss(), 20);
  EXPECT_FALSE(first);  // the old model is gone
  ASSERT_TRUE(effect.pickaxe);
  EXPECT_EQ(effect.pickaxe->Parent(), effect.pickaxeContainer.Get());
}

TEST_F(PickaxeEffectTest, NoSelectionOrNoModelKeepsThePreviousModelAndDamages) {
  Make(std::nullopt);
  Select("Picked", 3, 10);
  PickaxeEffect& effect = MakePickaxe();
  Engine::Ref<Engine::Node> model = effect.pickaxe;
  // a pickaxe without a model
  Select("Unmodelled", 9, 30);
  // nothing selected at all
  auto list = saves->PickaxeUnlockedLocalData()->GetData();
  // The list is a copy, so clearing the flags changes nothing until Save writes it back.
  for (auto& owned : list) owned.isSelected = false;
  saves->PickaxeUnlockedLocalData()->Save(list);
  // Called directly, so the case without a selection runs whether or not Save publishes a change.
  effect.SetUpPickaxe();
  game->Frames(1);
  EXPECT_EQ(effect.Damage(), 3);
  EXPECT_EQ(effect.DamageBoss(), 10);
  EXPECT_TRUE(model);
  EXPECT_EQ(effect.pickaxe.Get(), model.Get());
  ExpectError("pickaxe \"Unmodelled\" has no model Prefabs/Pickaxe/Unmodelled");
  ExpectError("PickaxeEffect: no pickaxe is selected");
}

}  // namespace
