// The process-wide publish/subscribe bus, keyed by topic name (exact, case-sensitive).
// Delivery is synchronous and walks a snapshot taken when Notify starts: a subscription
// removed during the walk is not called, one added is first called by the next delivery.
// Each callback runs inside its own guard. Reached through Singleton<Observer>::Instance().
#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/CallBackObserver.h"

namespace Quillfen::DesignPattern {

class Observer {
 public:
  void AddObserver(std::string_view topicName, const CallBackObserver& callbackObserver);
  void RemoveObserver(std::string_view topicName, const CallBackObserver& callbackObserver);
  void Notify(std::string_view topicName);
  void Notify(std::string_view topicName, const std::any& data);

  // Inspection for tests and tools.
  bool HasTopic(std::string_view topicName) const { return dictObserver.find(topicName) != dictObserver.end(); }
  size_t SubscriberCount(std::string_view topicName) const;

 private:
  struct Subscription {
    CallBackObserver callback;
    bool removed = false;
  };
  // A topic's subscriptions in delivery order. A freed place is taken by the next
  // subscription added, most recently freed first.
  struct TopicSet {
    std::vector<std::shared_ptr<Subscription>> slots;
    std::vector<size_t> freed;
    size_t count = 0;
  };

  TopicSet& CreateListObserverForTopic(std::string_view topicName);
  void Release(TopicSet& set, size_t slot);

  std::map<std::string, TopicSet, std::less<>> dictObserver;
};

}  // namespace Quillfen::DesignPattern
