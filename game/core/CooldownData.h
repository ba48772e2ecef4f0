// One running countdown, and the callback lists countdowns carry. Each added callback gets
// an id so its owner can take it out again; calls walk a snapshot, so a callback may add or
// remove callbacks of the list that is calling it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Ref.h"

namespace Cooldown {

class CooldownController;
class CooldownData;

using CallbackId = uint64_t;  // 0: nothing was added

template <class Signature>
class CallbackList {
 public:
  using Callback = std::function<Signature>;

  // An empty callback is not added and gets id 0.
  CallbackId Add(Callback callback) {
    if (!callback) return 0;
    const CallbackId id = _nextId++;
    _entries.push_back({id, std::make_shared<const Callback>(std::move(callback))});
    return id;
  }
  bool Remove(CallbackId id) {
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if (it->id != id) continue;
      _entries.erase(it);
      return true;
    }
    return false;
  }
  bool Contains(CallbackId id) const {
    for (const auto& e : _entries)
      if (e.id == id) return true;
    return false;
  }
  void Clear() { _entries.clear(); }
  size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  // Calls visit(callback) for each callback there was when the walk began.
  template <class Visit>
  void ForEach(Visit&& visit) const {
    if (_entries.size() == 1) {  // the common case, without copying the list
      const auto only = _entries.front().callback;
      visit(*only);
      return;
    }
    const auto snapshot = _entries;
    for (const auto& e : snapshot) visit(*e.callback);
  }

 private:
  struct Entry {
    CallbackId id;
    std::shared_ptr<const Callback> callback;
  };
  std::vector<Entry> _entries;
  CallbackId _nextId = 1;
};

using UpdateCallbacks = CallbackList<void(CooldownData&)>;
using EndCallbacks = CallbackList<void()>;

// What InitCooldown added, for taking it out again.
struct CooldownCallbackIds {
  CallbackId update = 0;
  CallbackId end = 0;
};

class CooldownData {
 public:
  CooldownData(CooldownController& controller, UpdateCallbacks updateCallbacks, EndCallbacks endCallbacks);

  // Steps the countdown by deltaTime seconds; true once it has ended (the end callbacks have run).
  bool DecrementCooldown(float deltaTime);

  // The controller that started it, compared by identity; empties if the controller is destroyed.
  Engine::Ref<CooldownController> cooldown;
  UpdateCallbacks updateAction;
  EndCallbacks endCooldown;
  float RemainingTime = 0;
  std::string ID;
  bool IsStop = false;
};

}  // namespace Cooldown
