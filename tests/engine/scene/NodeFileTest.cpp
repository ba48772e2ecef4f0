// Scene and template files: fields by name, references inside the file, copies whose
// references point into the copy, and one clear error line per bad entry.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Signal.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::Node;
using Engine::Ref;

// Writes small JSON scenes and templates into a temporary asset folder, then spawns or loads them
// through a test runtime. Gauge and Counter are sample attachments that cover the kinds of field a
// file can hold: references, lists of structs, plain values and signal bindings. SetUp registers
// them before starting the runtime on that folder, and WriteAndRescan must run before a test asks
// for the asset it wrote. The tests then compare references by address to tell a copy's own nodes
// from those of its source, and match error lines for entries that can't be read.
struct GaugeStop {
  ENGINE_FIELDS(marker, value)
  Ref<Node> marker;
  float value = 0;
};

// Declared early because Gauge holds a Ref to Counter, which is defined below it.
class Counter;

class Gauge : public Engine::Attachment {
 public:
  // These names are the keys a file may use under "fields"; a key that is not listed is reported
  // as an unknown field.
  ENGINE_FIELDS(needle, partner, outside, stops, speed, label, counts, hit)
  Ref<Node> needle;
  Ref<Counter> partner;
  Ref<Node> outside;
  std::vector<GaugeStop> stops;
  float speed = 1;
  std::string label = "gauge";
  std::vector<int> counts;
  Engine::Signal<int> hit;
};

class Counter : public Engine::Attachment {
 public:
  ENGINE_FIELDS(total)
  int total = 0;
  // Left out of ENGINE_FIELDS, so it is counted at run time and not given by a file.
  int bumps = 0;
  void Add(int amount) { total += amount; }
  void Bump() { ++bumps; }
};

void RegisterTypes() {
  auto& registry = Engine::TypeRegistry::Global();
  registry.Add<Gauge>("TestGauge");
  // The strings are what a "hit" binding names in "type" and "method". Add takes the signal's int
  // and Bump takes nothing, so both forms of listener are covered.
  registry.Add<Counter>("TestCounter").Method("Add", &Counter::Add).Method("Bump", &Counter::Bump);
}

// Reference paths start at the template's own root name. "needle" and "partner" hold the same
// path: the first becomes the node, the second the Counter attached to it. "outside" is not set
// here.
const char* kGaugeTemplate = R"({"node": {
  "name": "Gauge", "position": [1, 2, 3],
  "attachments": [{"type": "TestGauge", "fields": {
    "needle": "Gauge/Needle", "partner": "Gauge/Needle", "speed": 2.5, "label": "fuel", "counts": [1, 2, 3],
    "stops": [{"marker": "Gauge/Stop1", "value": 1.5}, {"marker": "Gauge/Stop2", "value": 3}],
    "hit": [{"node": "Gauge/Needle", "type": "TestCounter", "method": "Add"},
            {"node": "Gauge/Needle", "type": "TestCounter", "method": "Bump"}]}}],
  "children": [
    {"name": "Needle", "attachments": [{"type": "TestCounter"}]},
    {"name": "Stop1", "position": [-1, 0, 0]},
    {"name": "Stop2", "position": [1, 0, 0], "on": false}]}})";

class NodeFileTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    // The types have to be known before a file that names them is read. This runs for each test
    // against the one global registry, so repeated registration has to work.
    RegisterTypes();
    // The folder must exist first, because the runtime is given its path on the next line.
    dir = std::make_unique<Testing::TempDir>();
    game = std::make_unique<Testing::TestRuntime>(Testing::TestRuntimeOptions::WithAssets(dir->Path()));
  }
  void WriteAndRescan(const std::string& path, const std::string& text) {
    dir->Write(path, text);
    // The runtime started before this file was written, so its asset list has to be refreshed.
    Rt().GetAssets().Rescan();
  }
  std::unique_ptr<Testing::TempDir> dir;
};

TEST_F(NodeFileTest, EachSpawnedCopyPointsIntoItself) {
  WriteAndRescan("Prefabs/Gauge.json", kGaugeTemplate);
  Node* a = Rt().Spawn("Prefabs/Gauge");
  // A second copy is needed to notice references that lead into the other copy or into the shared
  // build.
  Node* b = Rt().Spawn("Prefabs/Gauge");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Name(), "Gauge(copy)");
  EXPECT_EQ(a->Position(), (Engine::Vec3{1, 2, 3}));
  for (Node* copy : {a, b}) {
    auto* gauge = copy->Get<Gauge>();
    ASSERT_NE(gauge, nullptr);
    // The file says "Gauge/Needle" while this root is now "Gauge(copy)", so the reference must
    // have been carried over to the copy and not looked up again by that path.
    EXPECT_EQ(gauge->needle.Get(), copy->FindChild("Needle"));
    EXPECT_EQ(gauge->partner.Get(), copy->FindChild("Needle")->Get<Counter>());
    ASSERT_EQ(gauge->stops.size(), 2u);
    EXPECT_EQ(gauge->stops[1].marker.Get(), copy->FindChild("Stop2"));
    EXPECT_EQ(gauge->stops[0].value, 1.5f);
    EXPECT_EQ(gauge->speed, 2.5f);
    EXPECT_EQ(gauge->label, "fuel");
    EXPECT_EQ(gauge->counts, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(copy->FindChild("Stop2")->OnSelf());
    // One Emit(4) reaches both bindings: Add takes total from 0 to 4 and Bump takes bumps from 0
    // to 1. If the second copy were bound to the first copy's Counter, its own total would stay 0.
    gauge->hit.Emit(4);
    EXPECT_EQ(copy->FindChild("Needle")->Get<Counter>()->total, 4);
    EXPECT_EQ(copy->FindChild("Needle")->Get<Counter>()->bumps, 1);  // a method without arguments listens too
  }
}

// A template file is built once and kept outside the scene; spawns copy that build.
TEST_F(NodeFileTest, ATemplateIsBuiltOnceAndKeptOutOfTheScene) {
  WriteAndRescan("Prefabs/Tally.json", R"({"node": {"name": "Tally", "attachments": [
                   {"type": "TestCounter", "fields": {"total": 3, "totl": 1}}]}})");
  // Counted before the first spawn, so a kept build that wrongly sat in the scene would show up as
  // one node too many.
  const size_t nodesBefore = Rt().NodeCount();
  Node* a = Rt().Spawn("Prefabs/Tally");
  Node* b = Rt().Spawn("Prefabs/Tally");
  ASSERT_TRUE(a && b);
  a->Get<Counter>()->total = 9;  // copies share nothing with each other or with the kept build
  EXPECT_EQ(b->Get<Counter>()->total, 3);
  EXPECT_EQ(Rt().Spawn("Prefabs/Tally")->Get<Counter>()->total, 3);
  // The misspelt field is reported once although the template was spawned three times, which shows
  // the file was built a single time.
  ExpectError("assets/Prefabs/Tally.json: node 'Tally': attachment 0 (TestCounter): field 'totl': unknown field", 1);
  // Three spawns of a one-node template add exactly three nodes.
  EXPECT_EQ(Rt().NodeCount(), nodesBefore + 3);
  // Loops over a copy of the root list, so that discarding a root can't disturb the iteration.
  for (Node* root : std::vector<Node*>(Rt().Roots().begin(), Rt().Roots().end())) root->Discard();
  game->Frames(1);
  // Inactive nodes are included, so a kept build hidden in the scene by being switched off would
  // be found too.
  EXPECT_EQ(Rt().FindFirst<Counter>(Engine::Inactive::Include), nullptr);
  EXPECT_EQ(Rt().NodeCount(), 0u);
  // a file read again spawns what it says now
  WriteAndRescan("Prefabs/Tally.json", R"({"node": {"name": "Tally", "attachments": [
                   {"type": "TestCounter", "fields": {"total": 5}}]}})");
  // Drops the build that held total 3, so the next spawn reads the rewritten file and gets 5.
  Rt().GetAssets().ClearCache();
  EXPECT_EQ(Rt().Spawn("Prefabs/Tally")->Get<Counter>()->total, 5);
}

TEST_F(NodeFileTest, ACopyOfALiveNodeRemapsInsideReferencesAndKeepsOutsideOnes) {
  WriteAndRescan("Prefabs/Gauge.json", kGaugeTemplate);
  Node* original = Rt().Spawn("Prefabs/Gauge");
  Node& elsewhere = Rt().MakeNode("Elsewhere");
  auto* gauge = original->Get<Gauge>();
  // Elsewhere is a separate root and not part of the copied tree, so this reference has no
  // counterpart in the copy and must stay as it is.
  gauge->outside = &elsewhere;
  gauge->speed = 7;
  Node& copy = Rt().SpawnCopy(*original);
  auto* copied = copy.Get<Gauge>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copy.Name(), "Gauge(copy)(copy)");
  EXPECT_EQ(copied->needle.Get(), copy.FindChild("Needle"));
  EXPECT_EQ(copied->stops[0].marker.Get(), copy.FindChild("Stop1"));
  EXPECT_EQ(copied->outside.Get(), &elsewhere);
  // The copy takes the live value 7, not the 2.5 from the template file.
  EXPECT_EQ(copied->speed, 7);
  copied->hit.Emit(2);
  EXPECT_EQ(copy.FindChild("Needle")->Get<Counter>()->total, 2);
  // The emit on the copy left the original's Counter at 0, so the signal bindings were remapped
  // along with the references.
  EXPECT_EQ(original->FindChild("Needle")->Get<Counter>()->total, 0);
}

// Bad entries: one error line each, naming the file, the node and the field; the rest loads.
struct BadCase {
  const char* name;
  // One node object as JSON text. The test puts it first in the "nodes" list and adds the comma
  // itself, so it must not be empty or end in a comma.
  const char* nodes;
  const char* expectedError;
};

class BadSceneTest : public NodeFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadSceneTest, ReportsOneLineAndLoadsTheRest) {
  WriteAndRescan("Scenes/Bad.json", std::string(R"({"nodes": [)") + GetParam().nodes +
                                       R"(, {"name": "Fine", "attachments": [{"type": "TestCounter", "fields": {"total": 5}}]}]})");
  // Loading still succeeds: a bad entry costs that entry, not the scene.
  EXPECT_TRUE(Rt().LoadSceneNow("Bad"));
  Engine::Node* fineNode = nullptr;
  for (Engine::Node* root : Rt().Roots())
    if (root->Name() == "Fine") fineNode = root;
  // Fine comes after the bad node in the list, so finding it shows that reading went on past the
  // error.
  ASSERT_NE(fineNode, nullptr);
  ASSERT_NE(fineNode->Get<Counter>(), nullptr);
  EXPECT_EQ(fineNode->Get<Counter>()->total, 5);
  ExpectError(GetParam().expectedError);
}

// Attachment numbers count from 0, so in UnknownClass the second attachment of B is "attachment
// 1", and B is named by its path 'A/B'. The binding case fails because A carries only a TestGauge.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSceneTest,
    ::testing::Values(
        BadCase{"UnknownClass", R"({"name": "A", "children": [{"name": "B", "attachments": [{"type": "TestCounter"}, {"type": "NoSuchThing"}]}]})",
                "assets/Scenes/Bad.json: node 'A/B': attachment 1: unknown class 'NoSuchThing'"},
        BadCase{"UnknownField", R"({"name": "A", "attachments": [{"type": "TestCounter", "fields": {"totl": 1}}]})",
                "assets/Scenes/Bad.json: node 'A': attachment 0 (TestCounter): field 'totl': unknown field of TestCounter"},
        BadCase{"WrongType", R"({"name": "A", "attachments": [{"type": "TestCounter", "fields": {"total": "lots"}}]})",
                "node 'A': attachment 0 (TestCounter): field 'total': expected a whole number, got text"},
        BadCase{"WrongTypeInsideAList", R"({"name": "A", "attachments": [{"type": "TestGauge", "fields": {"stops": [{"value": true}]}}]})",
                "field 'stops[0].value': expected a number, got true/false"},
        BadCase{"MissingReference", R"({"name": "A", "attachments": [{"type": "TestGauge", "fields": {"needle": "A/Nope"}}]})",
                "node 'A': attachment 0 (TestGauge): field 'needle': no node 'A/Nope' in this file"},
        BadCase{"BindingToAMissingAttachment", R"({"name": "A", "attachments": [{"type": "TestGauge", "fields": {"hit": [{"node": "A", "type": "TestCounter", "method": "Add"}]}}]})",
                "node 'A' has no TestCounter"},
        BadCase{"BadNodeMember", R"({"name": "A", "layr": 3})", "node 'A': field 'layr': unknown node member"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(NodeFileTest, BadJsonNamesTheFileAndPosition) {
  WriteAndRescan("Scenes/Broken.json", "{\"nodes\": [\n  {\"name\": \"A\",,}\n]}");
  // Unlike a bad entry, text that can't be parsed fails the whole load.
  EXPECT_FALSE(Rt().LoadSceneNow("Broken"));
  ExpectError("assets/Scenes/Broken.json: bad JSON: line 2");
}

TEST_F(NodeFileTest, AMissingTemplateIsReportedOnce) {
  EXPECT_EQ(Rt().Spawn("Prefabs/Nowhere"), nullptr);
  EXPECT_EQ(Rt().Spawn("Prefabs/Nowhere"), nullptr);
  // Both spawns return null, but the second adds no further error line.
  ExpectError("Asset template 'Prefabs/Nowhere' not found", 1);
}

}  // namespace
