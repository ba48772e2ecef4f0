// Deferred discard: a discarded node stays listed, answers queries and keeps its handles
// until the end-of-frame flush; then it is gone, with its whole subtree.
#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "engine/scene/Node.h"

namespace {

using Engine::Node;
using Engine::Ref;

// Discards nodes and attachments and looks at the tree before and after the flush. Discard and
// Remove only mark their target; the tree changes when the flush runs, either called directly or
// at the end of a frame. Until then child counts and queries still include what is marked. Handles
// show the difference safely, as they turn empty where plain references would dangle.
class Marker : public Engine::Attachment {};

class DiscardTest : public Testing::RuntimeTest {};

TEST_F(DiscardTest, NodeStaysUntilTheFlushThenHandlesEmpty) {
  Node& parent = Rt().MakeNode("parent");
  Node& child = Rt().MakeNode("child", &parent);
  Node& grandchild = Rt().MakeNode("grandchild", &child);
  grandchild.Attach<Marker>();
  Ref<Node> childRef(&child), grandRef(&grandchild);
  Ref<Marker> markerRef(grandchild.Get<Marker>());

  child.Discard();
  child.Discard();  // idempotent
  EXPECT_TRUE(child.Retiring());
  // Marking reaches the whole subtree at once, but not upwards to the parent.
  EXPECT_TRUE(grandchild.Retiring());
  EXPECT_FALSE(parent.Retiring());
  EXPECT_EQ(parent.ChildCount(), 1);
  EXPECT_NE(parent.FindBelow<Marker>(), nullptr);
  EXPECT_TRUE(childRef && grandRef && markerRef);

  // The plain references to child and grandchild must not be used from here on; only the handles
  // may be asked.
  Rt().Flush();
  EXPECT_EQ(parent.ChildCount(), 0);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(grandRef);
  EXPECT_FALSE(markerRef);
  EXPECT_TRUE(childRef.Expired());
  EXPECT_EQ(Rt().NodeCount(), 1u);
}

TEST_F(DiscardTest, DiscardChildrenSparesChildrenAddedLaterInTheFrame) {
  Node& parent = Rt().MakeNode("parent");
  Rt().MakeNode("old1", &parent);
  Rt().MakeNode("old2", &parent);
  // Marks the children present at the time of the call, so a node added afterwards is not among
  // them.
  parent.DiscardChildren();
  Node& late = Rt().MakeNode("late", &parent);
  // The two old ones are still listed beside the new one.
  EXPECT_EQ(parent.ChildCount(), 3);
  game->Frames(1);
  ASSERT_EQ(parent.ChildCount(), 1);
  EXPECT_EQ(parent.Child(0), &late);
}

// A slot counts as free when it has no child. Detaching before discarding frees it at once.
struct SlotCase {
  const char* name;
  bool detachFirst;
  // A discarded child still occupies its slot in this frame, so the plain row expects 1; detached
  // first, it leaves 0.
  int childrenSameFrame;
  int childrenNextFrame;
};

class SlotOccupancyTest : public Testing::RuntimeTest, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotOccupancyTest, ChildCountBeforeAndAfterTheFlush) {
  Node& slot = Rt().MakeNode("slot");
  Node& miner = Rt().MakeNode("miner", &slot);
  // Detaching takes effect immediately, unlike the discard that follows.
  if (GetParam().detachFirst) miner.SetParent(nullptr);
  miner.Discard();
  EXPECT_EQ(slot.ChildCount(), GetParam().childrenSameFrame);
  game->Frames(1);
  EXPECT_EQ(slot.ChildCount(), GetParam().childrenNextFrame);
}

INSTANTIATE_TEST_SUITE_P(Cases, SlotOccupancyTest,
                         ::testing::Values(SlotCase{"Discard", false, 1, 0}, SlotCase{"DetachThenDiscard", true, 0, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

// Hooks run by the flush may discard more; those go in the same flush.
class ChainDiscarder : public Engine::Attachment {
 public:
  // Held as a handle, so the hook can tell whether the other node has already gone.
  Ref<Node> next;

 protected:
  void OnDiscarded() override {
    if (next) next->Discard();
  }
};

TEST_F(DiscardTest, DiscardsRequestedByDiscardHooksEndInTheSameFlush) {
  Node& a = Rt().MakeNode("a");
  Node& b = Rt().MakeNode("b");
  Ref<Node> bRef(&b);
  // The two nodes are both roots, so nothing but this hook ties the end of b to that of a.
  a.Attach<ChainDiscarder>().next = &b;
  a.Discard();
  Rt().Flush();
  EXPECT_FALSE(bRef);
  EXPECT_EQ(Rt().NodeCount(), 0u);
}

TEST_F(DiscardTest, AttachmentRemovalIsDeferredAndKeepsTheNode) {
  Node& n = Rt().MakeNode("n");
  auto& marker = n.Attach<Marker>();
  Ref<Marker> ref(&marker);
  // The attachment can still be found through its node until the flush, so the reference stays
  // valid for the next check.
  marker.Remove();
  EXPECT_EQ(n.Get<Marker>(), &marker);
  game->Frames(1);
  EXPECT_EQ(n.Get<Marker>(), nullptr);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(n.Alive());
}

}  // namespace
