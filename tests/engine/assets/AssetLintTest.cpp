// The asset check: one named error per broken file, nothing for a good one, and no hook runs.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/assets/AssetLint.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"

namespace {

// Builds a folder of small node files, one good, one plain and six broken in different ways, and
// runs the lint over it. The fixture registers a test attachment, writes the files and then starts
// a runtime on that folder; the tests read the outcome from the returned summary and from the
// runtime's log. This counter goes up when a Lamp's creation hook runs, so a value of 0 after a
// check shows that nodes were built without coming to life.
int gCreated = 0;

class Lamp : public Engine::Attachment {
 public:
  // The listed names are what a file's "fields" may set, which is why "glow" is refused below
  // while "brightness" is looked up and type-checked.
  ENGINE_FIELDS(brightness, target, shape)
  float brightness = 1;
  Engine::Ref<Engine::Node> target;
  Engine::Handle<Engine::TemplateAsset> shape;

 protected:
  void OnCreated() override { ++gCreated; }
};

class AssetLintTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    // The files and the messages use the registered name LintLamp, not the C++ name. "Lantern" is
    // left unregistered for the unknown-class case.
    Engine::TypeRegistry::Global().Add<Lamp>("LintLamp");
    dir.Write("Prefabs/Good.json", R"({"node": {"name": "Good", "attachments": [{"type": "LintLamp",
        "fields": {"brightness": 2, "target": "Good/Bulb", "shape": "Prefabs/Shade"}}], "children": [{"name": "Bulb"}]}})");
    dir.Write("Prefabs/Shade.json", R"({"node": {"name": "Shade"}})");
    dir.Write("Prefabs/Broken/BadJson.json", R"({"node": {"name": "A",}})");
    dir.Write("Prefabs/Broken/UnknownClass.json", R"({"node": {"name": "A", "attachments": [{"type": "Lantern"}]}})");
    dir.Write("Prefabs/Broken/UnknownField.json", R"({"node": {"name": "A", "attachments": [{"type": "LintLamp", "fields": {"glow": 1}}]}})");
    dir.Write("Prefabs/Broken/WrongType.json", R"({"node": {"name": "A", "attachments": [{"type": "LintLamp", "fields": {"brightness": "max"}}]}})");
    dir.Write("Prefabs/Broken/NoSuchNode.json", R"({"node": {"name": "A", "attachments": [{"type": "LintLamp", "fields": {"target": "A/Gone"}}]}})");
    dir.Write("Prefabs/Broken/NoSuchAsset.json", R"({"node": {"name": "A", "attachments": [{"type": "LintLamp", "fields": {"shape": "Prefabs/Nope"}}]}})");
    dir.Write("Data/Table.json", R"({"rows": []})");  // data is not a node file
    // The runtime starts after the files are written, and the counter is cleared after that, so it
    // covers the check alone.
    game = std::make_unique<Testing::TestRuntime>(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
    gCreated = 0;
  }
  Testing::TempDir dir;
};

TEST_F(AssetLintTest, EachBrokenFileIsOneNamedErrorAndNoHookRuns) {
  const auto summary = Engine::AssetLint::CheckAll(Rt());
  // Good and Shade plus the six broken files make 8; Data/Table.json is not counted.
  EXPECT_EQ(summary.files, 8);
  EXPECT_EQ(gCreated, 0);
  EXPECT_EQ(Rt().NodeCount(), 0u);
  struct Expected {
    const char* file;
    const char* part;
  };
  const Expected expected[] = {
      {"assets/Prefabs/Broken/BadJson.json", "bad JSON"},
      {"assets/Prefabs/Broken/UnknownClass.json", "unknown class 'Lantern'"},
      {"assets/Prefabs/Broken/UnknownField.json", "field 'glow': unknown field of LintLamp"},
      {"assets/Prefabs/Broken/WrongType.json", "field 'brightness': expected a number, got text"},
      {"assets/Prefabs/Broken/NoSuchNode.json", "no node 'A/Gone' in this file"},
      {"assets/Prefabs/Broken/NoSuchAsset.json", "Asset template 'Prefabs/Nope' not found"},
  };
  for (const auto& e : expected) ExpectError(e.part);
  // the missing asset is reported by the store and again with the field that named it
  ExpectError("field 'shape': asset 'Prefabs/Nope' could not be loaded");
  // Six broken files give seven problems because the missing asset is reported twice, by the store
  // and by the field.
  EXPECT_EQ(summary.problems, 7);
  for (const auto& e : expected) {
    // The store's message starts with "Asset" and is not tied to the referring file here, so that
    // row skips the "file: " prefix check; the other five rows go through it.
    if (std::string(e.part).rfind("Asset", 0) == 0) continue;
    EXPECT_TRUE(game->Log().Contains(std::string(e.file) + ": ")) << e.file;
  }
}

TEST_F(AssetLintTest, RulesSeeTheBuiltNodes) {
  // The rule gets the file's top nodes already built, so it can ask for attachments and children
  // instead of reading JSON.
  Engine::AssetLint::AddRule("lamps need a bulb", [](const std::string& file, const std::vector<Engine::Node*>& tops,
                                                      Engine::Log& log) {
    for (Engine::Node* top : tops)
      if (top->Get<Lamp>() && !top->FindChild("Bulb")) log.Warning(file + ": a lamp without a bulb");
  });
  Engine::LintSummary summary;
  Engine::AssetLint::CheckFile(Rt(), "Prefabs/Good", summary);
  // An unknown field does not stop the build: the lamp still reaches the rule, which warns since
  // it has no Bulb. Good has one, so the summary shared by both calls ends at 1 warning.
  Engine::AssetLint::CheckFile(Rt(), "Prefabs/Broken/UnknownField", summary);
  EXPECT_EQ(summary.warnings, 1);
  EXPECT_TRUE(game->Log().Contains("assets/Prefabs/Broken/UnknownField.json: a lamp without a bulb"));
  ExpectError("unknown field of LintLamp");
  // Rules are registered by a static call, not on this test's runtime, so the name is given a null
  // function before the test ends.
  Engine::AssetLint::AddRule("lamps need a bulb", nullptr);
}

}  // namespace
