// The attachment life cycle: which hook runs, in which frame, for each way an attachment
// comes and goes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"

namespace {

using Engine::Node;

// Journals each hook an attachment receives and compares the whole list with the expected one. A
// case's script builds nodes at frame 0 and may leave callbacks in its probes that act during
// later frames; the test then runs the given number of frames. Hooks write through this shared
// pointer, so it must point at a live journal for as long as a runtime with probes exists.
std::vector<std::string>* gJournal = nullptr;

// Writes "<name> <hook> @<frame>" for every hook it gets.
class Probe : public Engine::Attachment {
 public:
  explicit Probe(std::string name = "") : _name(std::move(name)) { Wants(Engine::TickFrame | Engine::TickAfterFrame); }
  // Makes the name a field that saved data can fill, since probes spawned from a template are
  // built with the empty default.
  ENGINE_FIELDS(_name)
  std::function<void(Probe&)> onFirstFrame, onFrame;

 protected:
  // Needs gJournal to be set. The frame number is read when the hook runs, so a hook moved to
  // another frame changes the text and fails the comparison.
  void Note(const char* hook) { gJournal->push_back(_name + " " + hook + " @" + std::to_string(Rt().GetClock().Frame())); }
  void OnCreated() override { Note("created"); }
  void OnSwitchedOn() override { Note("on"); }
  void OnSwitchedOff() override { Note("off"); }
  void OnFirstFrame() override {
    Note("first");
    if (onFirstFrame) onFirstFrame(*this);
  }
  void OnFrame(float) override {
    Note("frame");
    if (onFrame) onFrame(*this);
  }
  void OnDiscarded() override { Note("discarded"); }

 private:
  std::string _name;
};

struct LifecycleCase {
  const char* name;
  // runs before frame 1; may also script later frames through the probes' callbacks
  std::function<void(Engine::Runtime&, Testing::TestRuntime&)> script;
  int frames;
  std::vector<std::string> expected;
};

class LifecycleTest : public Testing::RuntimeTest, public ::testing::WithParamInterface<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrderAndFrame) {
  std::vector<std::string> journal;
  // Set before the script, because creating an attachment runs its first hooks inside the call.
  gJournal = &journal;
  GetParam().script(Rt(), *game);
  game->Frames(GetParam().frames);
  // Compared before the runtime is torn down, so hooks run by the teardown do not count.
  EXPECT_EQ(journal, GetParam().expected);
  game.reset();  // teardown hooks may still write
  gJournal = nullptr;
}

// Frame numbers: set-up runs before frame 1, so "@0" means inside the set-up call.
const LifecycleCase kCases[] = {
    {"SpawnOn",
     [](Engine::Runtime& rt, Testing::TestRuntime&) { rt.MakeNode("n").Attach<Probe>("a"); },
     2,
     {"a created @0", "a on @0", "a first @1", "a frame @1", "a frame @2"}},
    {"SpawnOffThenOn",
     [](Engine::Runtime& rt, Testing::TestRuntime&) {
       Node& n = rt.MakeNode("n");
       // Switched off before the attachment is added, so even the created hook waits until the
       // node is first on.
       n.SetOn(false);
       auto& p = n.Attach<Probe>("a");
       (void)p;
       // The probe that does the switching sits on another node, as a node that is off gets no
       // frame hooks itself.
       auto& trigger = rt.MakeNode("t").Attach<Probe>("t");
       Engine::Ref<Node> target(&n);
       trigger.onFrame = [target](Probe&) {
         // Acts in frame 1 only. There "a" is created and on at once, but its first-frame hook
         // waits for frame 2.
         if (target && !target->OnSelf()) target->SetOn(true);
       };
     },
     3,
     // frame hooks run in creation order: "a" was attached before "t"
     {"t created @0", "t on @0", "t first @1", "t frame @1", "a created @1", "a on @1", "a first @2", "a frame @2",
      "t frame @2", "a frame @3", "t frame @3"}},
    {"OnOffOnRunsFirstFrameOnce",
     [](Engine::Runtime& rt, Testing::TestRuntime&) {
       Node& n = rt.MakeNode("n");
       n.Attach<Probe>("a");
       // Switching off and on again repeats the on and off hooks, while the first-frame hook still
       // runs once, in frame 1.
       n.SetOn(false);
       n.SetOn(true);
     },
     1,
     {"a created @0", "a on @0", "a off @0", "a on @0", "a first @1", "a frame @1"}},
    {"DiscardDuringFrame",
     [](Engine::Runtime& rt, Testing::TestRuntime&) {
       auto& p = rt.MakeNode("n").Attach<Probe>("a");
       // The node finishes its frame hook, then goes off and is discarded in the same frame, so
       // frame 2 adds nothing.
       p.onFrame = [](Probe& self) { self.GetNode().Discard(); };
     },
     2,
     {"a created @0", "a on @0", "a first @1", "a frame @1", "a off @1", "a discarded @1"}},
    {"SpawnDuringFirstRunPass",
     [](Engine::Runtime& rt, Testing::TestRuntime&) {
       auto& p = rt.MakeNode("n").Attach<Probe>("a");
       // The new probe is created and on inside this call, yet its first-frame hook is not added
       // to the pass under way and comes in frame 2.
       p.onFirstFrame = [](Probe& self) { self.GetNode().Rt().MakeNode("m").Attach<Probe>("b"); };
     },
     2,
     {"a created @0", "a on @0", "a first @1", "b created @1", "b on @1", "a frame @1", "b first @2", "a frame @2",
      "b frame @2"}},
    {"RemoveAnAttachment",
     [](Engine::Runtime& rt, Testing::TestRuntime&) {
       auto& p = rt.MakeNode("n").Attach<Probe>("a");
       // Removing the attachment alone gives the same journal as discarding its node.
       p.onFrame = [](Probe& self) { self.Remove(); };
     },
     2,
     {"a created @0", "a on @0", "a first @1", "a frame @1", "a off @1", "a discarded @1"}},
    {"SpawnTemplateWithAChildSavedOff",
     [](Engine::Runtime& rt, Testing::TestRuntime&) {
       // The template refers to the probe by this name, so it is registered before the spawn.
       Engine::TypeRegistry::Global().Add<Probe>("LifecycleProbe");
       rt.GetAssets().Rescan();
       rt.Spawn("Prefabs/Lifecycle/Pair");
     },
     1,
     // pre-order, created then on per attachment; the switched-off child waits
     {"parent created @0", "parent on @0", "parent first @1", "parent frame @1"}},
    {"DisabledAttachmentIsCreatedButNotOn",
     [](Engine::Runtime& rt, Testing::TestRuntime&) {
       Node& n = rt.MakeNode("n");
       n.SetOn(false);
       auto& p = n.Attach<Probe>("a");
       // Turned off while the node is still off. When the node comes on, the attachment is created
       // but gets no on, first-frame or frame hook.
       p.SetEnabled(false);
       n.SetOn(true);
     },
     1,
     {"a created @0"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, LifecycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// Created hooks of a scene run in file order after every node exists: an early node can
// already find a later one.
class Reader : public Engine::Attachment {
 public:
  ENGINE_FIELDS(label)
  std::string label;
  bool sawOther = false;

 protected:
  void OnCreated() override {
    std::vector<Reader*> all;
    Rt().FindAll(all);
    // True only if both readers can be found while this hook runs, so the first one sees the
    // second before that one's own hook.
    sawOther = all.size() == 2;
    gJournal->push_back(label + " created");
  }
};

TEST(SceneCreationOrder, CreatedHooksRunInFileOrderAfterAllNodesExist) {
  Engine::TypeRegistry::Global().Add<Reader>("LifecycleReader");
  Testing::TempDir dir;
  dir.Write("Scenes/Order.json", R"({"nodes": [
    {"name": "First", "attachments": [{"type": "LifecycleReader", "fields": {"label": "first"}}]},
    {"name": "Second", "attachments": [{"type": "LifecycleReader", "fields": {"label": "second"}}]}]})");
  std::vector<std::string> journal;
  gJournal = &journal;
  {
    // The inner scope destroys the runtime while the journal is still alive and the pointer still
    // set.
    Testing::TestRuntime game(Testing::TestRuntimeOptions::WithAssets(dir.Path()));
    ASSERT_TRUE(game->LoadSceneNow("Order"));
    EXPECT_EQ(journal, (std::vector<std::string>{"first created", "second created"}));
    EXPECT_TRUE(game->FindFirst<Reader>()->sawOther);
  }
  gJournal = nullptr;
}

}  // namespace
