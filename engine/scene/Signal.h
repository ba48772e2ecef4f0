// Signal: a list of listeners called with the signal's arguments. Templates bind a signal to
// a method of an attachment by name (an effect's arrivals, an animation event, a button
// press); code connects plain functions. Dead targets are skipped; each call is guarded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"

namespace Engine {

using ListenerId = uint64_t;

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;
  using Invoker = std::function<void(Attachment&, Args...)>;

  ListenerId Connect(Listener listener) {
    _entries.push_back({++_nextId, std::move(listener), {}, {}, {}});
    return _nextId;
  }
  // A binding to a method of an attachment, as templates write them.
  ListenerId Bind(Ref<Attachment> target, std::string method, Invoker invoke) {
    _entries.push_back({++_nextId, {}, std::move(target), std::move(method), std::move(invoke)});
    return _nextId;
  }
  void Disconnect(ListenerId id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
  }
  void Clear() { _entries.clear(); }
  size_t Count() const { return _entries.size(); }

  void Emit(Args... args) const {
    const auto snapshot = _entries;  // listeners may connect or disconnect while called
    for (const auto& e : snapshot) {
      if (e.listener) {
        Guarded("a signal listener", [&] { e.listener(args...); });
      } else if (Attachment* target = e.target.Get()) {
        GuardedWith([&] { return "the signal binding to " + target->ClassName() + "." + e.method; },
                    [&] { e.invoke(*target, args...); });
      }
    }
  }

  // Copies keep code listeners; bindings are re-pointed by the copier.
  struct Entry {
    ListenerId id;
    Listener listener;
    Ref<Attachment> target;
    std::string method;
    Invoker invoke;
  };
  std::vector<Entry>& Entries() { return _entries; }
  const std::vector<Entry>& Entries() const { return _entries; }

 private:
  std::vector<Entry> _entries;
  ListenerId _nextId = 0;
};

}  // namespace Engine
