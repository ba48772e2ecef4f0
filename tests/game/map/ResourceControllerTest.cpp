// Resource pickups: collected once whether tapped, timed out or both; amounts add up; a pooled
// pickup serves every use; the pop, the fall and the flight to the inventory anchor.
#include <gtest/gtest.h>

#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiSurface.h"
#include "engine/view/ViewCamera.h"
#include "game/core/ISetValue.h"
#include "game/core/ITapable.h"
#include "game/core/ObjectPoolManager.h"
#include "game/core/ObserverKey.h"
#include "game/core/Utils.h"
#include "game/map/InventoryController.h"
#include "game/map/PickupTypes.h"
#include "game/map/ResourceController.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/ui/MoveToCanvasEffect.h"
#include "game/save/ResourceLocalData.h"
#include "tests/game/config/HubTest.h"

namespace {

using Engine::Node;
using Engine::Ref;
using Engine::Vec3;

// Drives stone pickups from the pool through drop, pop, fall, tap or time-out, flight and credit,
// and compares the saved total and the pickup's state at chosen moments. Drop puts a pickup into
// play, Tap calls its handler, and RunTo moves the game on to a moment counted from the start of
// the case. MakeInventory supplies the flight's goal; a case that leaves it out gets its credit
// with no flight. A collected pickup goes back to the pool and is not destroyed, so the cases can
// still read it through their Ref.
constexpr int kFps = 60;
// Adding 0.5 rounds to the nearest frame: 4.3 s gives 258 even if the product lands just below it,
// where plain truncation would lose a frame.
int FramesOf(double seconds) { return static_cast<int>(seconds * kFps + 0.5); }

class ResourceControllerTest : public Testing::HubTest {
 protected:
  // The pickup types are registered before the first Drop, which builds its object from a template
  // that uses them.
  void SetUp() override {
    HubTest::SetUp();
    RegisterPickupTypes(Engine::TypeRegistry::Global());
    MakeHubs();
    Node& eye = Rt().MakeNode("Main Camera");
    eye.SetLocalPosition({0, 5, -10});
    eye.Attach<Engine::ViewCamera>().main = true;
    camera = &eye.Attach<MoveFollowCamera>();
    pool = &Rt().MakeNode("Pool").Attach<PoolingObject::Runtime::ObjectPoolManager>();
    pool->timeVisit = 30;
    pool->rootObject = Rt().GetAssets().Get<Engine::TemplateAsset>("Prefabs/Pool/Container");
  }

  // The inventory button at the top-right of the screen and the anchor under it.
  void MakeInventory() {
    Node& canvas = Rt().MakeNode("Canvas");
    canvas.Attach<Engine::UiSurface>();
    button = &Rt().MakeNode("BtnInventory", &canvas).Attach<Engine::UiBox>();
    // Both anchors at (1, 1) tie the button to the top-right corner, so the negative offset moves
    // it inwards.
    button->SetAnchors({1, 1}, {1, 1});
    button->anchored = {-150, -150};
    inventory = &Rt().MakeNode("Inventory").Attach<InventoryController>();
    inventory->btnInventory = button;
  }

  // What a breaking block does: take from the pool, place, record the use, set the amount.
  Ref<Node> Drop(int amount, const Vec3& at = {2, 1, -3}) {
    Node* object = pool->GetObjectNotParent("Stone", "Pickups/Stone");
    // Null means the pool could not supply a pickup; cases check the result before they use it.
    if (!object) return nullptr;
    object->SetPosition(at);
    // The place is set before the pickup is activated, so its pop starts from there. The amount
    // follows in the same call, before any frame can run.
    pool->ActivePooledObject(*object);
    object->Get<ISetValue>()->SetValue(amount);
    return object;
  }
  // Calls the handler directly, with no input or camera involved, so a tap lands at any moment,
  // even in mid-flight.
  static void Tap(Node& pickup) { pickup.Get<ITapable>()->TapToObject(pickup, pickup.Position()); }

  // Runs frames until `seconds` after the start of the case.
  void RunTo(double seconds) {
    const int target = FramesOf(seconds);
    // Runs only the frames still lacking, so the times in a case must not go backwards. A time
    // already reached, such as 0 at the start, runs none.
    game->Frames(target - _frame);
    _frame = target;
  }
  int Stones() { return saves->ResourceLocalData()->GetResource("Stone"); }

  MoveFollowCamera* camera = nullptr;
  PoolingObject::Runtime::ObjectPoolManager* pool = nullptr;
  Engine::UiBox* button = nullptr;
  InventoryController* inventory = nullptr;

 private:
  // Counts only the frames run by RunTo. Frames run straight on the game are not included, so
  // mixing the two in one case would shift its later times.
  int _frame = 0;
};

// The credit must fall between notYetAt and creditedBy: 1.0 and 1.3 leave a window of 18 frames.
// Taps are in rising order and come before notYetAt.
struct CollectCase {
  std::string name;
  std::vector<double> tapsAt;  // seconds after the drop
  double notYetAt;             // nothing credited yet
  double creditedBy;
};
// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }

class ResourceCollectTest : public ResourceControllerTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(ResourceCollectTest, TheAmountIsCreditedOnceWhateverStartsTheCollection) {
  const CollectCase& c = GetParam();
  MakeInventory();
  // Listens from before the drop, so no notice can be missed.
  Testing::TopicLog changes{Const::ObserverKey::CHANGE_RESOURCE};
  Ref<Node> pickup = Drop(5);
  ASSERT_TRUE(pickup);
  // With no taps the loop does nothing, and the pickup's own timer has to start the collection.
  for (double at : c.tapsAt) {
    RunTo(at);
    Tap(*pickup);
  }
  RunTo(c.notYetAt);
  EXPECT_EQ(Stones(), 0);
  EXPECT_TRUE(pickup->OnSelf());
  RunTo(c.creditedBy);
  EXPECT_EQ(Stones(), 5);
  EXPECT_FALSE(pickup->OnSelf()) << "back in the pool";
  RunTo(8);  // past the rest timer of 3 s and any second flight
  EXPECT_EQ(Stones(), 5);
  // The total alone would not show a second collection that added 0; the number of notices does.
  ASSERT_EQ(changes.Count(), 1u);
  EXPECT_EQ(std::any_cast<std::string>(changes.payloads[0]), "Stone");
}

// A tap leads to the credit 1.0 to 1.3 s later: tapped at 2.0, the window is 3.0 to 3.3. Without
// one, the 3 s rest comes first, hence 4.0 to 4.3. The taps at 0.05 and 0.6 leave the window of
// the tap at 0 unchanged, so they neither restart nor repeat the collection.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceCollectTest,
    ::testing::Values(CollectCase{"TapAtOnceThenTheTimer", {0}, 1.0, 1.3},
                      CollectCase{"TheTimerAlone", {}, 4.0, 4.3},
                      CollectCase{"TapsDuringTheDelayAndTheFlight", {0, 0.05, 0.6}, 1.0, 1.3},
                      CollectCase{"TapAtRestBeforeTheTimer", {2.0}, 3.0, 3.3}),
    [](const ::testing::TestParamInfo<CollectCase>& p) { return p.param.name; });

TEST_F(ResourceControllerTest, TwoPickupsOfOneResourceAddUp) {
  MakeInventory();
  Ref<Node> a = Drop(5, {0, 1, -2});
  Ref<Node> b = Drop(7, {1, 1, -2});
  ASSERT_TRUE(a && b);
  // The first pickup is still in use, so the pool must hand out another one.
  EXPECT_NE(a.Get(), b.Get());
  Tap(*a);
  Tap(*b);
  RunTo(1.5);
  EXPECT_EQ(Stones(), 12);
  // Both amounts end in a single entry of the saved text, 5 + 7 = 12.
  EXPECT_EQ(Stored("Resource"), R"({"Resources":{"Stone":12}})");
}

TEST_F(ResourceControllerTest, OnePooledPickupServesEveryUseAfresh) {
  MakeInventory();
  Ref<Node> first = Drop(5);
  ASSERT_TRUE(first);
  Tap(*first);
  RunTo(1.5);
  ASSERT_EQ(Stones(), 5);
  ASSERT_FALSE(first->OnSelf());

  // the second use is left to its own timer: it must have started again
  Ref<Node> second = Drop(4);
  ASSERT_EQ(second.Get(), first.Get()) << "the pool hands the sleeping pickup out again";
  std::vector<ResourceController*> pickups;
  second->GetAll(pickups);
  // Reuse must not add a second controller, which could collect the same drop twice.
  ASSERT_EQ(pickups.size(), 1u);
  EXPECT_FALSE(pickups[0]->isRunning);
  EXPECT_EQ(second->LocalScale(), (Vec3{0.5f, 0.5f, 0.5f})) << "the flight's shrink is undone";
  // The second drop happens at 1.5 s, so its window is the timer's usual 4.0 to 4.3 s moved by
  // 1.5. A timer left over from the first use would credit too early.
  RunTo(1.5 + 4.0);
  EXPECT_EQ(Stones(), 5);
  RunTo(1.5 + 4.3);
  EXPECT_EQ(Stones(), 9);
  EXPECT_FALSE(second->OnSelf());
}

TEST_F(ResourceControllerTest, APickupMadeAheadOfTimeSleepsUntilDropped) {
  MakeInventory();
  Testing::TopicLog changes{Const::ObserverKey::CHANGE_RESOURCE};
  pool->InitObjectPool("Pickups/Stone");
  // Five seconds is longer than the 4.3 s an untouched drop needs, so a timer running in the pool
  // would have shown by now.
  RunTo(5);
  ASSERT_EQ(pool->allObject.size(), 1u);
  Ref<Node> made = pool->allObject[0];
  EXPECT_FALSE(made->OnSelf());
  EXPECT_EQ(made->Get<Engine::Body>(), nullptr) << "it did not pop";
  EXPECT_EQ(changes.Count(), 0u) << "nor collect itself";
  Ref<Node> pickup = Drop(5);
  EXPECT_EQ(pickup.Get(), made.Get());
  RunTo(5 + 4.3);
  EXPECT_EQ(Stones(), 5);
  EXPECT_EQ(changes.Count(), 1u);
}

TEST_F(ResourceControllerTest, PopsFallsThenFliesShrinkingToTheAnchor) {
  MakeInventory();
  const Vec3 at{2, 1, -3};
  Ref<Node> pickup = Drop(3, at);
  ASSERT_TRUE(pickup);
  RunTo(ResourceController::kPopSeconds - 1.0 / kFps);  // the last frame of the pop
  EXPECT_NEAR(pickup->Position().y, at.y + ResourceController::kPopHeight, 0.2f);
  EXPECT_EQ(pickup->Get<Engine::Body>(), nullptr) << "no body while it pops";
  RunTo(0.5);
  const auto* body = pickup->Get<Engine::Body>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->useGravity);
  EXPECT_TRUE(body->freezeRotation);
  EXPECT_LT(pickup->Position().y, at.y + ResourceController::kPopHeight) << "falling";

  Tap(*pickup);
  const Vec3 anchor = inventory->AnchorPosition();
  // 1.2 s after the tap lies inside the window for the credit. The pickup is asleep again but
  // keeps the place and scale in which the flight ended.
  RunTo(0.5 + 1.2);
  EXPECT_EQ(Stones(), 3);
  EXPECT_EQ(pickup->Get<Engine::Body>(), nullptr) << "the body goes for the flight";
  EXPECT_NEAR(Engine::Distance(pickup->Position(), anchor), 0, 1e-3f);
  EXPECT_NEAR(pickup->LocalScale().x, MoveToCanvasEffect::kEndScale, 1e-4f);
}

TEST_F(ResourceControllerTest, TheAnchorStandsUnderTheButtonAndFollowsTheCameraInDepth) {
  MakeInventory();
  // The anchor is read only after a frame has run, so that it has been placed.
  game->Frames(1);
  const auto under = Utils::GetWorldPositionOfCanvasElement(*button);
  ASSERT_TRUE(under);
  const Vec3 placed = inventory->AnchorPosition();
  EXPECT_EQ(placed, (Vec3{under->x, under->y, 0}));
  EXPECT_EQ(camera->MemberCount(), 1);
  camera->MoveCameraOffset({0, 0, -1}, 1);
  // Two frames more than the one-second move, so the camera has arrived. Only z changes, from 0 to
  // -1; x and y stay under the button.
  game->Frames(kFps + 2);
  EXPECT_EQ(inventory->AnchorPosition(), (Vec3{placed.x, placed.y, -1}));
}

TEST_F(ResourceControllerTest, WithoutAnAnchorTheResourceIsCreditedWhereItIs) {
  ExpectError("InventoryController == null");
  Ref<Node> pickup = Drop(6);
  ASSERT_TRUE(pickup);
  Tap(*pickup);
  // 0.2 s is 12 frames, far less than the 1.0 s a flight needs, so the credit cannot have waited
  // for one.
  RunTo(0.2);
  EXPECT_EQ(Stones(), 6);
  EXPECT_FALSE(pickup->OnSelf());
}

}  // namespace
