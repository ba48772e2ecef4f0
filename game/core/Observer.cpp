// Bus delivery over a snapshot, with per-callback guards and pruning of dead targets.
#include "game/core/Observer.h"

#include <algorithm>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"

namespace Quillfen::DesignPattern {

// Creates the topic on first mention, so a Notify or RemoveObserver for an unknown name also makes
// HasTopic true. Topics are not erased, and map references survive later insertions.
Observer::TopicSet& Observer::CreateListObserverForTopic(std::string_view topicName) {
  auto it = dictObserver.find(topicName);
  if (it == dictObserver.end()) it = dictObserver.emplace(std::string(topicName), TopicSet{}).first;
  return it->second;
}

void Observer::AddObserver(std::string_view topicName, const CallBackObserver& callbackObserver) {
  TopicSet& set = CreateListObserverForTopic(topicName);
  for (const auto& s : set.slots)
    if (s && s->callback == callbackObserver) return;
  auto subscription = std::make_shared<Subscription>(Subscription{callbackObserver});
  // With A, B, C in slots 0 to 2, removing A and then B leaves freed as 0, 1. The next subscriber
  // takes slot 1 and is called before C; the one after that takes slot 0.
  if (!set.freed.empty()) {
    set.slots[set.freed.back()] = std::move(subscription);
    set.freed.pop_back();
  } else {
    set.slots.push_back(std::move(subscription));
  }
  ++set.count;
}

// The slot must be occupied. The flag is set before the pointer is dropped because a running
// Notify may share the subscription in its snapshot and has to skip it. The slot is emptied, not
// erased, so indices held in freed stay valid.
void Observer::Release(TopicSet& set, size_t slot) {
  set.slots[slot]->removed = true;
  set.slots[slot].reset();
  set.freed.push_back(slot);
  --set.count;
}

void Observer::RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver) {
  TopicSet& set = CreateListObserverForTopic(topicName);
  for (size_t i = 0; i < set.slots.size(); ++i) {
    // Stopping at the first match is enough, since AddObserver refuses an equal callback.
    if (set.slots[i] && set.slots[i]->callback == callbackObserver) {
      Release(set, i);
      return;
    }
  }
}

void Observer::Notify(std::string_view topicName) { Notify(topicName, std::any()); }

void Observer::Notify(std::string_view topicName, const std::any& data) {
  if (Engine::Runtime* rt = Engine::CurrentRuntime()) rt->GetTrace().Record("topic", topicName);
  // Shared ownership keeps a subscription alive while its own callback unsubscribes it.
  std::vector<std::shared_ptr<Subscription>> snapshot;
  {
    TopicSet& set = CreateListObserverForTopic(topicName);
    snapshot.reserve(set.count);
    for (const auto& s : set.slots)
      if (s) snapshot.push_back(s);
  }
  for (const auto& subscription : snapshot) {
    if (subscription->removed) continue;
    if (!subscription->callback.TargetAlive()) {
      // the target went away without unsubscribing: drop it
      TopicSet& set = CreateListObserverForTopic(topicName);
      // Searched by pointer because earlier callbacks may have emptied or refilled slots since the
      // snapshot.
      auto it = std::find(set.slots.begin(), set.slots.end(), subscription);
      if (it != set.slots.end()) Release(set, static_cast<size_t>(it - set.slots.begin()));
      Engine::CurrentLog().Warning("Observer dropped a subscriber of " + std::string(topicName) +
                                   " that was destroyed without unsubscribing");
      continue;
    }
    Engine::CaughtFailure caught;
    // A failing callback is logged and the loop goes on to the next subscriber.
    if (!Engine::TryRun([&] { subscription->callback.Invoke(data); }, &caught)) {
      Engine::CurrentLog().Error("Observer failed to notify: " + std::string(topicName) + caught.MessageAndTrace());
    }
  }
}

// Unlike the calls that change or deliver, this lookup does not create the topic.
size_t Observer::SubscriberCount(std::string_view topicName) const {
  auto it = dictObserver.find(topicName);
  return it == dictObserver.end() ? 0 : it->second.count;
}

}  // namespace Quillfen::DesignPattern
