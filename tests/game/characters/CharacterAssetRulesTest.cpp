// Crew asset rules: a well-formed miner passes, and each broken piece of it (a missing state,
// the strike off "Speed", an event no clip fires, an effect without its node, a missing
// level texture, a body swapper that reaches the pickaxe, a crew zone short of slots, an
// effect path that is no effect) is exactly its one named error; the shipped assets pass.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"

namespace {

// What one fixture miner is made of; each case breaks one thing.
struct MinerParts {
  // Names separated by single spaces; MotionSet makes a clip and a state of each.
  std::string states = "Appear MoveFindTarget Attack Idle Drag Upgrade Move RunAway";
  // A piece of JSON with its leading comma, put straight into the Attack state. Empty leaves the
  // state without a speed parameter.
  std::string attackSpeed = R"(, "speedParameter": "Speed")";
  // The end of an ability waits for "OnEnd" plus its event name, so "Strike" in the unit data
  // needs exactly this.
  std::string endEvent = "OnEndStrike";
  // Must equal the effect name in UnitData, "Dust", for the effect to find its node.
  std::string effectNode = "Dust";
  // False leaves out the body texture of level 2 alone; level 1 keeps its own.
  bool texture = true;
  bool pickaxeUnderBody = false;
};

// Builds the motion set by walking the space-separated state names. Each name gives a clip one
// second long and a state of the same name; Attack alone also gets the two events and the speed
// parameter.
std::string MotionSet(const MinerParts& p) {
  std::string states;
  std::string clips;
  for (size_t at = 0; at < p.states.size();) {
    size_t end = p.states.find(' ', at);
    // The last name has no space behind it and runs to the end of the text. For "Appear Move" the
    // first name is 0 to 6 and the next starts at 7; after the last one, at lies past the size and
    // the loop ends.
    if (end == std::string::npos) end = p.states.size();
    const std::string name = p.states.substr(at, end - at);
    const bool attack = name == "Attack";
    // Doubled braces are fmt's way to write one brace of JSON, and a lone {} takes an argument.
    // The comma goes in front of all entries but the first.
    clips += fmt::format(R"({}{{"name": "{}", "length": 1{}}})", clips.empty() ? "" : ", ", name,
                         attack ? fmt::format(R"(, "events": [{{"time": 0.6, "function": "OnEvent", "argument": "Strike"}},
                                                  {{"time": 1, "function": "OnEvent", "argument": "{}"}}])",
                                              p.endEvent)
                                : "");
    states += fmt::format(R"({}{{"name": "{}", "clip": "{}"{}}})", states.empty() ? "" : ", ", name, name,
                          attack ? p.attackSpeed : "");
    at = end + 1;
  }
  return fmt::format(R"({{"parameters": {{"Speed": 1}}, "clips": [{}], "states": [{}]}})", clips, states);
}

// Two levels of data: the strike, one effect and one sound, all on "Strike".
std::string UnitData() {
  std::string levels;
  // Two levels show how errors are grouped: a fault that both share is named once as "levels 1-2",
  // while a missing texture names its own level.
  for (int level : {1, 2}) {
    levels += fmt::format(R"({}{{"target": {{"name": "Cube", "distance": 1.6}},
      "info": {{"name": "Miner", "speed": 1.3, "dmg": 2, "hp": 100}},
      "resources": {{"pathSkin": "Textures/Body_{}", "pathWeaponSkin": "Textures/Pick_{}"}},
      "init": {{"position": [0, 0, 0]}},
      "Abilities": [{{"name": "Break", "data": {{"speed": 1, "speedAnim": 1, "dmg": 2, "animEventName": "Strike",
                      "rawParams": {{"id": ""}}}}, "conditions": []}}],
      "vfxInfos": [{{"name": "Dust", "data": {{"pathResource": "VFX/Dust", "eventActive": "Strike"}}}}],
      "soundInfos": [{{"pathResource": "Miner/Hit", "eventActive": "Strike"}}]}})",
                          levels.empty() ? "" : ", ", level, level);
  }
  // Joined with plus rather than fmt, so the braces here are single.
  return R"({"data": [)" + levels + "]}";
}

std::string MinerTemplate(const MinerParts& p) {
  // Below the body the pickaxe carries its own MeshSkin; otherwise the Tool node above it does. In
  // both shapes pickaxeSkinner thus names a node with a MeshSkin, and the one fault is that the
  // body's Skinner reaches it.
  const std::string pickaxe = p.pickaxeUnderBody ? R"({"name": "Pickaxe", "attachments": [{"type": "MeshSkin"}, {"type": "MeshView"}]})"
                                                  : R"({"name": "Pickaxe", "attachments": [{"type": "MeshView"}]})";
  // The four open places are filled in order: the pickaxe's path, the pickaxe beside Torso, the
  // pickaxe under Tool, and the effect name. One of the two pickaxe places is always empty, so the
  // node appears once.
  return fmt::format(R"({{"node": {{"name": "Miner", "attachments": [
      {{"type": "CharaterStateManager", "fields": {{"meshSkinner": "Miner/Model/Body", "pickaxeSkinner": "Miner/Model/{}",
        "characterData": "Data/Units/Miner", "animator": "Miner"}}}},
      {{"type": "EnumObjectAnimation", "fields": {{"animation": "Miner/Model"}}}}],
    "children": [
      {{"name": "Model", "attachments": [{{"type": "MotionPlayer", "fields": {{"set": "Motion/Miner"}}}},
                                        {{"type": "AnimationCharacterFarmeByFarme"}}],
        "children": [
          {{"name": "Body", "attachments": [{{"type": "Skinner"}}], "children": [
            {{"name": "Torso", "attachments": [{{"type": "MeshView"}}]}}{}]}},
          {{"name": "Tool", "attachments": [{{"type": "MeshSkin"}}], "children": [{}]}}]}},
      {{"name": "Effects", "children": [{{"name": "Fx", "attachments": [
        {{"type": "CharacterEffect", "fields": {{"effectName": "{}"}}}}]}}]}}]}}}})",
                     p.pickaxeUnderBody ? "Body/Pickaxe" : "Tool", p.pickaxeUnderBody ? ", " + pickaxe : "",
                     p.pickaxeUnderBody ? "" : pickaxe, p.effectNode);
}

// The errors the rules give for the fixture miner made of `parts`.
std::vector<std::string> MinerErrors(const MinerParts& parts) {
  Testing::TempDir dir;
  dir.Write("Motion/Miner.json", MotionSet(parts));
  dir.Write("Data/Units/Miner.json", UnitData());
  dir.Write("Prefabs/Character/Miner.json", MinerTemplate(parts));
  for (int level : {1, 2}) {
    // The three letters "png" are enough content, since the whole miner passes with them: the rule
    // does not need a picture that can be decoded.
    if (parts.texture || level == 1) dir.Write(fmt::format("Textures/Body_{}.png", level), "png");
    dir.Write(fmt::format("Textures/Pick_{}.png", level), "png");
  }
  // Declared after dir, so it is destroyed first and the files outlast the runtime that reads
  // them.
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  Engine::LintSummary summary;
  Engine::AssetLint::CheckFile(game.Rt(), "Prefabs/Character/Miner", summary);
  // The count and the log must agree, so an error from anywhere but the lint shows up here too.
  EXPECT_EQ(summary.problems, static_cast<int>(game.Errors().size()));
  return game.Errors();
}

TEST(CharacterAssetRulesTest, EachBrokenPieceOfAMinerIsOneNamedError) {
  struct Case {
    const char* what;
    MinerParts parts;
    const char* error;  // nullptr: none
  };
  // The rules report on the node that holds the CharaterStateManager, so all the errors share this
  // beginning, even when the fault lies in the motion set or the textures.
  const std::string file = "assets/Prefabs/Character/Miner.json: node 'Miner': CharaterStateManager: ";
  // All six start as whole miners, and each has one field changed below. That is what ties one
  // error to one cause.
  MinerParts noRun, offSpeed, noEnd, noEffect, noTexture, sharedSkin;
  noRun.states = "Appear MoveFindTarget Attack Idle Drag Upgrade Move";
  offSpeed.attackSpeed = "";
  // The clip now fires another name, while the unit data still waits for "OnEndStrike".
  noEnd.endEvent = "OnEndSwing";
  noEffect.effectNode = "Sparks";
  noTexture.texture = false;
  sharedSkin.pickaxeUnderBody = true;
  const Case cases[] = {
      {"whole", {}, nullptr},
      {"a state it enters is missing", noRun, "assets/Motion/Miner.json has no state 'RunAway', which the miner enters"},
      {"the strike ignores Speed", offSpeed, "state 'Attack' does not play at 'Speed'"},
      {"the strike's end is never fired", noEnd,
       "levels 1-2: ability 'Break' (its end) waits for event 'OnEndStrike', which no clip of assets/Motion/Miner.json fires"},
      {"an effect has no node", noEffect, "levels 1-2: effect 'Dust' has no CharacterEffect of that effectName"},
      {"a level's texture is missing", noTexture, "level 2: body texture 'Textures/Body_2' is not an image"},
      {"the body dresses the pickaxe", sharedSkin, "the body's Skinner on 'Miner/Model/Body' also dresses 'Miner/Model/Body/Pickaxe'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto errors = MinerErrors(c.parts);
    if (!c.error) {
      EXPECT_TRUE(errors.empty()) << errors.front();
      continue;
    }
    ASSERT_EQ(errors.size(), 1u) << errors.front();
    // rfind with position 0 tries a match at the start only, so this checks the prefix; the next
    // line accepts the named fault anywhere in the message.
    EXPECT_EQ(errors[0].rfind(file, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
}

TEST(CharacterAssetRulesTest, TheCrewsZonesNeedAFreeSlotPerMiner) {
  Testing::TempDir dir;
  std::string slots;
  // Gives "Idle/S0" to "Idle/S4", five slots and so one fewer than the six miners.
  for (int k = 0; k < 5; ++k) slots += fmt::format(R"({}"Idle/S{}")", k ? ", " : "", k);
  // A bare miner would break many rules of its own, but only the scene is checked below, so it
  // adds no errors.
  dir.Write("Prefabs/Miner.json", R"({"node": {"name": "Miner", "attachments": [{"type": "CharaterStateManager"}]}})");
  // Each zone breaks one rule. Active has the six slots it needs, but S0 already holds a child;
  // Idle has empty slots, but too few. The scene does not set maxMiner, so the 6 in the message is
  // the component's own value.
  dir.Write("Scenes/Crew.json", fmt::format(R"({{"nodes": [
    {{"name": "Crew", "attachments": [{{"type": "HeroManager", "fields": {{"hero": "Prefabs/Miner",
      "_activeZoneController": "Active", "_spawnZoneController": "Idle"}}}}]}},
    {{"name": "Active", "attachments": [{{"type": "SpawnZoneController", "fields": {{"spawnTransform": [
      "Active/S0", "Active/S1", "Active/S2", "Active/S3", "Active/S4", "Active/S5"]}}}}],
      "children": [{{"name": "S0", "children": [{{"name": "Left over"}}]}}, {{"name": "S1"}}, {{"name": "S2"}},
                   {{"name": "S3"}}, {{"name": "S4"}}, {{"name": "S5"}}]}},
    {{"name": "Idle", "attachments": [{{"type": "SpawnZoneController", "fields": {{"spawnTransform": [{}]}}}}],
      "children": [{{"name": "S0"}}, {{"name": "S1"}}, {{"name": "S2"}}, {{"name": "S3"}}, {{"name": "S4"}}]}}]}})",
                                            slots));
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  Engine::LintSummary summary;
  Engine::AssetLint::CheckFile(game.Rt(), "Scenes/Crew", summary);
  const auto errors = game.Errors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("slot 'Active/S0' of _activeZoneController holds a child"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("_spawnZoneController on 'Idle' has 5 slots; it needs maxMiner (6)"), std::string::npos)
      << errors[1];
}

TEST(CharacterAssetRulesTest, EveryEffectTheUnitDataNamesIsAnEffect) {
  Testing::TempDir dir;
  // Three effects for three outcomes: Dust is complete, Ring has a template with nothing to show,
  // and Gone has no template file.
  dir.Write("Data/Units/Miner.json", R"({"data": [{"vfxInfos": [
    {"name": "Dust", "data": {"pathResource": "VFX/Dust", "eventActive": "Strike"}},
    {"name": "Ring", "data": {"pathResource": "VFX/Ring", "eventActive": "Strike"}},
    {"name": "Gone", "data": {"pathResource": "VFX/Gone", "eventActive": "Strike"}}]}]})");
  // The emitter sits on a child, so the rule has to look through the whole template and not just
  // at its root.
  dir.Write("VFX/Dust.json", R"({"node": {"name": "Dust", "children": [{"name": "Puff", "attachments": [{"type": "FxEmitter"}]}]}})");
  dir.Write("VFX/Ring.json", R"({"node": {"name": "Ring"}})");
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
  Engine::AssetLint::CheckAll(game.Rt());
  const auto errors = game.Errors();
  ASSERT_EQ(errors.size(), 2u);
  // The missing template is expected first, although Ring stands before Gone in the data.
  EXPECT_EQ(errors[0], "assets/Data/Units/Miner.json: vfxInfos: effect \"VFX/Gone\" has no template (assets/VFX/Gone.json)");
  EXPECT_EQ(errors[1], "assets/Data/Units/Miner.json: vfxInfos: \"VFX/Ring\" holds no FxEmitter, so nothing would show");
}

TEST(CharacterAssetRulesTest, TheShippedCrewPasses) {
  const auto shipped = std::filesystem::path(ORECREW_TEST_FIXTURES) / ".." / ".." / "assets";
  Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(shipped));
  Engine::LintSummary miner;
  Engine::AssetLint::CheckFile(game.Rt(), "Prefabs/Character/Miner", miner);
  // Stricter than the fixture cases: the shipped miner may not give a warning either.
  EXPECT_EQ(miner.problems + miner.warnings, 0);
  // the whole tree: the scenes' own classes (the sandbox's) are not this folder's to know
  Engine::AssetLint::CheckAll(game.Rt());
  // CheckAll also logs errors about classes this test does not know, so only those that name
  // effects, character templates or the HeroManager make it fail.
  for (const auto& error : game.Errors())
    if (error.find("vfxInfos") != std::string::npos || error.find("Prefabs/Character/") != std::string::npos ||
        error.find("HeroManager") != std::string::npos)
      ADD_FAILURE() << error;
}

}  // namespace
