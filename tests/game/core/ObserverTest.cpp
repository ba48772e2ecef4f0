// The bus: subscriptions by target and method, delivery over a snapshot, guarded callbacks,
// dead targets pruned; and the scene singleton lookup.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "TestRuntime.h"
#include "game/core/Observer.h"
#include "game/core/SceneSingleton.h"
#include "game/core/Singleton.h"

namespace {

using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;

// One bus serves the whole process, so subscriptions made in a test stay until the process state
// is reset.
Observer& Bus() { return Singleton<Observer>::Instance(); }

// A subscriber that writes its name to a shared journal when called. The journal thus shows who
// was called and in which order across all listeners.
class Listener : public Engine::Attachment {
 public:
  std::vector<std::string>* journal = nullptr;
  std::string name;
  std::any last;
  // Runs as the last step of OnTopic, after the name is in the journal, so a listener may discard
  // itself here and still be counted as called.
  std::function<void(Listener&)> whenCalled;

  void OnTopic(const std::any& data) {
    last = data;
    if (journal) journal->push_back(name);
    if (whenCalled) whenCalled(*this);
  }
  void OnOther(const std::any&) {
    if (journal) journal->push_back(name + ".other");
  }
  void Fail(const std::any&) { throw std::runtime_error("listener broke"); }
  void Subscribe(std::string_view topic) { Bus().AddObserver(topic, CallBackObserver(this, &Listener::OnTopic)); }
  // Builds a new callback object instead of keeping the one used to subscribe. That works because
  // the bus compares target and method, not the callback object itself.
  void Unsubscribe(std::string_view topic) { Bus().RemoveObserver(topic, CallBackObserver(this, &Listener::OnTopic)); }
};

class ObserverTest : public Testing::RuntimeTest {
 protected:
  Listener& Make(const std::string& name) {
    auto& l = Rt().MakeNode(name).Attach<Listener>();
    l.journal = &journal;
    l.name = name;
    return l;
  }
  std::vector<std::string> journal;
};

TEST_F(ObserverTest, SubscriptionsAreTargetAndMethod) {
  Listener& a = Make("a");
  a.Subscribe("Miners");
  a.Subscribe("Miners");  // the same target and method: still one
  Bus().AddObserver("Miners", CallBackObserver(&a, &Listener::OnOther));
  Bus().Notify("Miners");
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "a.other"}));
  a.Unsubscribe("Miners");
  journal.clear();
  Bus().Notify("Miners");
  EXPECT_EQ(journal, (std::vector<std::string>{"a.other"}));
  Bus().Notify("miners");  // topics are case-sensitive
  // Still the one entry from before: the differently cased topic reached nobody.
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ObserverTest, PublishingWithoutSubscribersLeavesAnEmptySet) {
  EXPECT_FALSE(Bus().HasTopic("Win"));
  Bus().Notify("Win");
  // Notifying creates the topic, so HasTopic does not prove that anyone subscribed. The count
  // does.
  EXPECT_TRUE(Bus().HasTopic("Win"));
  EXPECT_EQ(Bus().SubscriberCount("Win"), 0u);
}

TEST_F(ObserverTest, PayloadsArriveUnchanged) {
  Listener& a = Make("a");
  a.Subscribe("EndLevel");
  Bus().Notify("EndLevel");
  // A notification without data arrives as an empty value, so a subscriber has to check before it
  // casts.
  EXPECT_FALSE(a.last.has_value());
  Bus().Notify("EndLevel", std::any(true));
  // The type is checked first, because any_cast throws when it does not match.
  ASSERT_EQ(a.last.type(), typeid(bool));
  EXPECT_TRUE(std::any_cast<bool>(a.last));
  Bus().Notify("EndLevel", std::any(std::string("Gold")));
  EXPECT_EQ(std::any_cast<std::string>(a.last), "Gold");
}

TEST_F(ObserverTest, AFailingSubscriberIsLoggedAndTheRestAreCalled) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  // Subscribed first, so the failure comes before the other listener's turn and would cut it off
  // if it were not caught.
  Bus().AddObserver("ChangeMoney", CallBackObserver(&a, &Listener::Fail));
  b.Subscribe("ChangeMoney");
  Bus().Notify("ChangeMoney");
  EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
  // The log line names the topic, followed by the exception's own text on the next line.
  ExpectError("Observer failed to notify: ChangeMoney\nlistener broke\n");
}

// Subscribers that discard themselves in the delivery all run; one that subscribes a new
// subscriber does not call it in this delivery, only from the next one on.
TEST_F(ObserverTest, SubscribersMayDiscardThemselvesAndAddOthersDuringDelivery) {
  for (const char* name : {"s1", "s2", "s3"}) {
    Listener& s = Make(name);
    s.Subscribe("NextLevel");
    s.whenCalled = [](Listener& self) {
      // The three listeners give up places 0, 1 and 2 in that order, so place 2 is the one freed
      // last.
      self.Unsubscribe("NextLevel");
      self.GetNode().Discard();
    };
  }
  Listener& late = Make("late");
  Listener& adder = Make("adder");
  adder.Subscribe("NextLevel");
  // Called in the first delivery, where it adds the new subscriber, and again in the second, where
  // the same target and method add nothing.
  adder.whenCalled = [&late](Listener&) { late.Subscribe("NextLevel"); };
  Bus().Notify("NextLevel");
  EXPECT_EQ(journal, (std::vector<std::string>{"s1", "s2", "s3", "adder"}));
  // The discarded nodes are destroyed in this frame, so the second delivery runs without them.
  game->Frames(1);
  journal.clear();
  Bus().Notify("NextLevel");
  // "late" took the place s3 freed last, ahead of "adder"
  EXPECT_EQ(journal, (std::vector<std::string>{"late", "adder"}));
}

TEST_F(ObserverTest, ASubscriptionRemovedDuringTheWalkIsNotCalled) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  a.Subscribe("Lose");
  b.Subscribe("Lose");
  // The second listener is already in the snapshot when the first one unsubscribes it. The bus
  // checks each entry again just before calling it, so the removal counts at once, while additions
  // wait for the next delivery.
  a.whenCalled = [&b](Listener&) { b.Unsubscribe("Lose"); };
  Bus().Notify("Lose");
  EXPECT_EQ(journal, (std::vector<std::string>{"a"}));
}

TEST_F(ObserverTest, ANewSubscriptionTakesTheMostRecentlyFreedPlace) {
  Listener& a = Make("a");
  Listener& b = Make("b");
  Listener& c = Make("c");
  Listener& d = Make("d");
  // The three take places 0, 1 and 2. After the first two are freed in turn, the next subscriber
  // gets place 1 and the one after it place 0, which gives the order a, d, c. Delivery goes by
  // place, so subscribing later does not mean being called later.
  for (Listener* l : {&a, &b, &c}) l->Subscribe("speed");
  a.Unsubscribe("speed");
  b.Unsubscribe("speed");
  d.Subscribe("speed");  // takes b's place, freed last
  a.Subscribe("speed");  // takes a's place
  Bus().Notify("speed");
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "d", "c"}));
}

TEST_F(ObserverTest, ADestroyedTargetIsSkippedAndDropped) {
  Listener& gone = Make("gone");
  Listener& stays = Make("stays");
  gone.Subscribe("BossWin");
  stays.Subscribe("BossWin");
  gone.Remove();  // removed without unsubscribing
  game->Frames(1);
  // The first delivery finds the dead target, warns and drops it. The second no longer meets it,
  // hence one warning for two deliveries.
  Bus().Notify("BossWin");
  Bus().Notify("BossWin");
  EXPECT_EQ(journal, (std::vector<std::string>{"stays", "stays"}));
  EXPECT_EQ(Bus().SubscriberCount("BossWin"), 1u);
  EXPECT_EQ(game->Log().CountContaining("subscriber of BossWin", Engine::LogLevel::Warning), 1);
}

TEST_F(ObserverTest, TheBusIsResetWithTheProcessState) {
  Make("a").Subscribe("Income");
  // The old runtime is ended before the new one is made. Assigning directly would build the new
  // one while the old one still exists.
  game.reset();
  game = std::make_unique<Testing::TestRuntime>();
  EXPECT_FALSE(Bus().HasTopic("Income"));
}

// Passes itself as the template argument, so Instance() returns this type and the error line
// carries its name.
class Lonely : public Quillfen::DesignPattern::SceneSingleton<Lonely> {};

TEST_F(ObserverTest, AMissingSceneSingletonIsLoggedAtEveryAccess) {
  EXPECT_EQ(Lonely::Instance(), nullptr);
  EXPECT_EQ(Lonely::Instance(), nullptr);
  Engine::Node& n = Rt().MakeNode("lonely");
  auto& one = n.Attach<Lonely>();
  // A successful lookup logs nothing. The three errors expected below come from the two calls
  // before the node exists and the one after it is gone.
  EXPECT_EQ(Lonely::Instance(), &one);
  n.Discard();
  game->Frames(1);
  EXPECT_EQ(Lonely::Instance(), nullptr);  // searched again, none left
  ExpectError("Lonely == null", 3);
}

}  // namespace
