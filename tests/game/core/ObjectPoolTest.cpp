// Object pool: reuse of sleeping objects, containers, ahead-of-time creation, the
// self-destruction countdown, clearing between maps, and the error lines of bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRuntime.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"
#include "game/core/ObjectPool.h"
#include "game/core/ObjectPoolManager.h"
#include "game/core/TimePool.h"

namespace {

using Engine::Node;
using Engine::Ref;
using PoolingObject::Runtime::ObjectPool;
using PoolingObject::Runtime::ObjectPoolManager;
using PoolingObject::Runtime::TimePool;

// Game time per frame is 1/60 s, so the fixture's timeVisit of 1 second is 60 frames. The frame
// counts in the countdown tests rest on this.
constexpr int kFramesPerSecond = 60;

// The two ways to get an object. With ContentParent it sits under a container that carries the
// timer; with NotParent it has no parent and carries the timer itself.
enum class Form { ContentParent, NotParent };

class ObjectPoolTest : public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    pool = &Rt().MakeNode("Pool").Attach<ObjectPoolManager>();
    pool->rootObject = Rt().GetAssets().Get<Engine::TemplateAsset>("Prefabs/Pool/Container");
    // Seconds an object has to stay asleep before its timer may destroy it.
    pool->timeVisit = 1.0f;
  }

  // The kind serves both as the pool's key and as the last part of the template path, so both
  // forms draw on the same key for the same kind.
  Node* Get(Form form, const std::string& kind) {
    const std::string path = "Prefabs/Pool/" + kind;
    return form == Form::ContentParent ? pool->GetObjectContentParent(kind, path) : pool->GetObjectNotParent(kind, path);
  }

  // What a caller does: get, record the use.
  Ref<Node> Take(Form form, const std::string& kind) {
    // Null when the template is missing; the use is then not recorded and the returned reference
    // is empty.
    Node* object = Get(form, kind);
    if (object) pool->ActivePooledObject(*object);
    return object;
  }

  // A destroyed object leaves an empty reference in its slot. Showing it as "<gone>" lets a test
  // check the slots as well as the survivors.
  std::vector<std::string> AllObjectNames() const {
    std::vector<std::string> names;
    for (const auto& object : pool->allObject) names.push_back(object ? object->Name() : "<gone>");
    return names;
  }

  ObjectPoolManager* pool = nullptr;
};

// Each kind is tried in both forms. An object from a template saved switched off must still come
// out switched on.
struct FormCase {
  Form form;
  std::string kind;  // Gem's template is saved switched off
};

class ObjectPoolFormTest : public ObjectPoolTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(ObjectPoolFormTest, InUseObjectsAreDistinctAndASleepingOneIsHandedOutAgain) {
  const auto& c = GetParam();
  Ref<Node> first = Take(c.form, c.kind);
  Ref<Node> second = Take(c.form, c.kind);
  ASSERT_TRUE(first && second);
  EXPECT_NE(first.Get(), second.Get());
  // The timer has to be in exactly one place, on the container or on the object, depending on the
  // form.
  for (const auto& object : {first, second}) {
    EXPECT_EQ(object->Name(), c.kind);
    EXPECT_TRUE(object->OnInTree());
    if (c.form == Form::ContentParent) {
      ASSERT_NE(object->Parent(), nullptr);
      EXPECT_EQ(object->Parent()->Name(), c.kind);
      EXPECT_NE(object->Parent()->Get<TimePool>(), nullptr);
      EXPECT_EQ(object->Get<TimePool>(), nullptr);
    } else {
      EXPECT_EQ(object->Parent(), nullptr);
      EXPECT_NE(object->Get<TimePool>(), nullptr);
    }
  }

  // Putting an object to sleep switches it off but keeps it in the pool, and that is how the next
  // request finds it.
  pool->DeActivePooledObject(*first);
  EXPECT_FALSE(first->OnSelf());
  game->Frames(1);
  Ref<Node> again = Take(c.form, c.kind);
  EXPECT_EQ(again.Get(), first.Get());
  EXPECT_TRUE(again->OnSelf());

  EXPECT_EQ(pool->lstTypeObject, std::vector<std::string>{c.kind});
  // Three requests but only two entries: reuse adds neither an object nor a second mention of the
  // kind.
  EXPECT_EQ(pool->objectPool[c.kind].size(), 2u);
  EXPECT_EQ(pool->allObject.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Forms, ObjectPoolFormTest,
                         ::testing::Values(FormCase{Form::ContentParent, "Coin"}, FormCase{Form::NotParent, "Coin"},
                                           FormCase{Form::ContentParent, "Gem"}, FormCase{Form::NotParent, "Gem"}));

struct CountdownCase {
  const char* name;
  Form form;
  int refreshAtFrame;  // < 0: slept once and never touched again
  // Checks come once per timeVisit, counted from the first sleep. An object slept at frame 0 and
  // again at frame 30 has been asleep for only half a second at the check on frame 60, so it waits
  // for the one on frame 120.
  int goneAtFrame;     // the first check at or after timeVisit of the last sleep
};

class ObjectPoolCountdownTest : public ObjectPoolTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(ObjectPoolCountdownTest, SleepingObjectGoesAtTheFirstCheckAfterTimeVisitAndIsReplaced) {
  const auto& c = GetParam();
  Ref<Node> object = Take(c.form, "Coin");
  // The node that carries the timer. With a container, both it and the object must be gone at the
  // end, so no empty container stays behind.
  Ref<Node> carrier = c.form == Form::ContentParent ? object->Parent() : object.Get();
  pool->DeActivePooledObject(*object);
  if (c.refreshAtFrame >= 0) {
    game->Frames(c.refreshAtFrame);
    // This line also does the waking: the sleeping object is handed out again and its use recorded
    // before it is put back to sleep.
    ASSERT_EQ(Take(c.form, "Coin"), object);
    pool->DeActivePooledObject(*object);
  }
  // Runs to one frame before the expected end. With a refresh at frame 30 and the end at 120 that
  // is 120 - 1 - 30 = 89 frames; without a refresh it is 60 - 1 = 59.
  game->Frames(c.goneAtFrame - 1 - (c.refreshAtFrame >= 0 ? c.refreshAtFrame : 0));
  EXPECT_TRUE(object && carrier) << "gone before its time";
  game->Frames(1);
  EXPECT_FALSE(object);
  EXPECT_FALSE(carrier);

  Ref<Node> fresh = Take(c.form, "Coin");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(pool->allObject.size(), 2u);  // the destroyed entry is skipped, not removed
  // The new object gets a slot after the dead one, so code that walks the list must expect empty
  // references.
  EXPECT_EQ(AllObjectNames(), (std::vector<std::string>{"<gone>", "Coin"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectPoolCountdownTest,
    ::testing::Values(CountdownCase{"SleptOnceWithContainer", Form::ContentParent, -1, kFramesPerSecond},
                      CountdownCase{"SleptOnceAlone", Form::NotParent, -1, kFramesPerSecond},
                      CountdownCase{"SleptAgainHalfwayWaitsAnotherRound", Form::ContentParent, 30, 2 * kFramesPerSecond}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ObjectPoolTest, ObjectInUseOutlivesItsCountdownAndGoesOnlyAfterSleeping) {
  Ref<Node> object = Take(Form::ContentParent, "Coin");
  pool->DeActivePooledObject(*object);  // starts the countdown
  game->Frames(10);
  // woken without recording the use: being on must be enough to stay
  ASSERT_EQ(pool->GetObjectContentParent("Coin", "Prefabs/Pool/Coin"), object.Get());
  game->Seconds(5);
  // Five seconds is several checks past the first sleep. An object that is switched on passes them
  // all, although its last recorded event is a sleep.
  ASSERT_TRUE(object);

  pool->DeActivePooledObject(*object);
  // The running rounds do not line up with this second sleep, so the end can come later than 60
  // frames but not earlier. 59 frames must leave the object alive, and one more second is enough
  // to reach the next check.
  game->Frames(kFramesPerSecond - 1);
  EXPECT_TRUE(object);
  game->Seconds(1);
  EXPECT_FALSE(object);
}

TEST_F(ObjectPoolTest, QueuedTemplatesBecomeOneSleepingObjectEvery50MsInQueueOrder) {
  // Queuing creates nothing at once; it only adds the path and marks the work as unfinished. The
  // same path may be queued twice and then gives two objects.
  pool->InitObjectPool("Prefabs/Pool/Coin");
  pool->InitObjectPool("Prefabs/Pool/Gem");
  pool->InitObjectPool("Prefabs/Pool/Coin");
  EXPECT_FALSE(pool->generationObjectCompleted);

  // 0.05 s is 3 frames at 60 fps; one frame of slack either way
  const std::vector<std::pair<int, size_t>> countAfterFrames = {{2, 0}, {4, 1}, {7, 2}, {10, 3}};
  int frame = 0;
  for (const auto& [at, count] : countAfterFrames) {
    game->Frames(at - frame);
    frame = at;
    EXPECT_EQ(pool->allObject.size(), count) << "after frame " << at;
  }
  EXPECT_TRUE(pool->generationObjectCompleted);
  EXPECT_EQ(AllObjectNames(), (std::vector<std::string>{"Coin", "Gem", "Coin"}));
  // Only paths were queued, so the kind names come from the pool itself, each listed once in order
  // of first appearance.
  EXPECT_EQ(pool->lstTypeObject, (std::vector<std::string>{"Coin", "Gem"}));
  for (const auto& object : pool->allObject) {
    EXPECT_FALSE(object->OnSelf()) << object->Path();
    ASSERT_NE(object->Parent(), nullptr);
    EXPECT_NE(object->Parent()->Get<TimePool>(), nullptr);
  }
  // Objects made ahead of time serve normal requests, and the oldest sleeping one of the kind is
  // handed out first.
  EXPECT_EQ(Take(Form::ContentParent, "Coin"), pool->allObject[0]);
}

struct QueueCase {
  const char* name;
  std::vector<std::string> queued;
  std::vector<std::string> made;
};

class ObjectPoolQueueTest : public ObjectPoolTest, public ::testing::WithParamInterface<QueueCase> {};

// The missing template stands at the head, in the middle and at the end of the queue. In each
// place it must use up its turn, log one error and leave the queue able to finish.
TEST_P(ObjectPoolQueueTest, MissingTemplateIsLoggedAndSkippedWithoutStallingTheQueue) {
  const auto& c = GetParam();
  ExpectError("'Prefabs/Pool/Missing'", 1);
  for (const auto& kind : c.queued) pool->InitObjectPool("Prefabs/Pool/" + kind);
  // Ten times the 0.05 s interval, ample for three entries.
  game->Seconds(0.5);
  EXPECT_EQ(AllObjectNames(), c.made);
  EXPECT_TRUE(pool->generationObjectCompleted);
  EXPECT_TRUE(pool->objectGradually.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectPoolQueueTest,
    ::testing::Values(QueueCase{"MissingFirst", {"Missing", "Coin"}, {"Coin"}},
                      QueueCase{"MissingBetween", {"Coin", "Missing", "Gem"}, {"Coin", "Gem"}},
                      QueueCase{"MissingWhileRunning", {"Coin", "Gem", "Missing"}, {"Coin", "Gem"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ObjectPoolTest, GetWithoutTemplateLogsAndReturnsNothing) {
  ExpectError("'Prefabs/Pool/Nope'", 2);
  EXPECT_EQ(pool->GetObjectContentParent("Nope", "Prefabs/Pool/Nope"), nullptr);
  EXPECT_EQ(pool->GetObjectNotParent("Nope", "Prefabs/Pool/Nope"), nullptr);
  EXPECT_TRUE(pool->allObject.empty());
  // A failed request must not leave an empty list under the unknown kind either.
  EXPECT_TRUE(pool->objectPool.empty());
  // The one node is the pool's own.
  EXPECT_EQ(Rt().NodeCount(), 1u);  // no stray container
}

// Clearing makes the pool forget every object but destroys only those asleep. An object in use
// keeps its timer, so it can still be put to sleep and then goes by itself, without being handed
// out again.
TEST_F(ObjectPoolTest, ClearOldObjectDestroysSleepersAndLetsObjectsInUseFinish) {
  Ref<Node> inUse = Take(Form::ContentParent, "Coin");
  Ref<Node> asleep = Take(Form::NotParent, "Coin");
  pool->DeActivePooledObject(*asleep);
  pool->ClearOldObject();
  game->Frames(1);
  EXPECT_FALSE(asleep);
  ASSERT_TRUE(inUse);
  EXPECT_TRUE(pool->allObject.empty());
  EXPECT_TRUE(pool->objectPool.empty());
  EXPECT_TRUE(pool->lstTypeObject.empty());

  // The forgotten object is not counted, so the new one is the only entry.
  Ref<Node> fresh = Take(Form::ContentParent, "Coin");
  EXPECT_NE(fresh.Get(), inUse.Get());
  EXPECT_EQ(pool->allObject.size(), 1u);

  game->Seconds(3);
  ASSERT_TRUE(inUse);
  pool->DeActivePooledObject(*inUse);
  game->Frames(1);
  EXPECT_NE(Take(Form::ContentParent, "Coin"), inUse) << "a forgotten object is not handed out again";
  // With the single frame above this makes 59 since the object was put to sleep, and the next one
  // is the 60th. It had never slept before, so its countdown starts with that sleep.
  game->Frames(kFramesPerSecond - 2);
  EXPECT_TRUE(inUse);
  game->Frames(1);
  EXPECT_FALSE(inUse);
}

class ObjectPoolWallClockTest : public ObjectPoolTest, public ::testing::WithParamInterface<double> {};

// Time asleep is measured in game time. If the wall clock were used, a jump forward would end the
// object at the first check and a jump back would keep it far too long.
TEST_P(ObjectPoolWallClockTest, MovingTheWallClockNeitherEndsNorKeepsObjects) {
  Ref<Node> object = Take(Form::ContentParent, "Coin");
  pool->DeActivePooledObject(*object);
  game->Frames(30);
  ASSERT_EQ(Take(Form::ContentParent, "Coin"), object);
  pool->DeActivePooledObject(*object);
  Rt().GetClock().AdvanceWallClock(GetParam());
  // Now 100 frames after the first sleep. The check at frame 60 found the object only 30 frames
  // asleep, and the next one comes at frame 120, within the second that follows.
  game->Frames(kFramesPerSecond + 10);  // past the first check, half a second after the last sleep
  EXPECT_TRUE(object);
  game->Seconds(1);
  EXPECT_FALSE(object);
}

// Shifts in seconds: three hours forward and three hours back.
INSTANTIATE_TEST_SUITE_P(Shifts, ObjectPoolWallClockTest, ::testing::Values(3 * 3600.0, -3 * 3600.0));

TEST_F(ObjectPoolTest, ObjectWithoutTimerIsReportedAndLeftAlone) {
  Node& parent = Rt().MakeNode("Shelf");
  Node& loose = Rt().MakeNode("Loose", &parent);
  // One error for each of the two calls, naming the node by its full path.
  ExpectError("'Shelf/Loose'", 2);
  pool->ActivePooledObject(loose);
  pool->DeActivePooledObject(loose);
  // Without a timer the request to sleep is refused as a whole, so the node is not even switched
  // off.
  EXPECT_TRUE(loose.OnSelf());
}

TEST_F(ObjectPoolTest, MissingContainerTemplateStillGivesATimedObject) {
  pool->rootObject = nullptr;
  ExpectError("rootObject is not set", 1);
  Ref<Node> object = Take(Form::ContentParent, "Coin");
  ASSERT_TRUE(object);
  // With no container to put it in, the object becomes a root node. It still gets a timer, as its
  // end after 1.1 seconds shows.
  EXPECT_EQ(object->Parent(), nullptr);
  pool->DeActivePooledObject(*object);
  game->Seconds(1.1);
  EXPECT_FALSE(object);
}

TEST(ObjectPoolTypesTest, SceneFileSetsTheFieldsAndTheSingletonFindsIt) {
  Testing::TestRuntime game;
  // Types go into the global registry before the spawn, which has to turn the type name in the
  // scene data into an attachment.
  PoolingObject::Runtime::RegisterPoolTypes(Engine::TypeRegistry::Global());
  Engine::TemplateAsset file;
  file.label = "test pool";
  file.node = nlohmann::json::parse(R"({"name": "Pool", "attachments": [{"type": "ObjectPoolManager",
      "fields": {"rootObject": "Prefabs/Pool/Container", "timeVisit": 2.5}}]})");
  Node* node = game.Rt().Spawn(file);
  ASSERT_NE(node, nullptr);
  auto* manager = node->Get<ObjectPoolManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->rootObject);
  // The scene data gives the template as a path, and the field ends up holding the loaded
  // template.
  EXPECT_EQ(manager->rootObject->path, "Prefabs/Pool/Container");
  EXPECT_FLOAT_EQ(manager->timeVisit, 2.5f);
  EXPECT_EQ(ObjectPool::Instance(), manager);
  EXPECT_EQ(game.Errors(), std::vector<std::string>{});
}

}  // namespace
