// Motion: the advance over all players, then event delivery that honours state switches made by handlers.
#include "engine/motion/Motion.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

Motion& Motion::Of(Runtime& runtime) { return SystemOf<Motion>(runtime); }

void Motion::Add(MotionPlayer& player) { _players.emplace_back(&player); }

void Motion::Advance(float dt) {
  if (_advancing) {
    CurrentLog().Error("Motion: Advance called from inside a motion event; ignored");
    return;
  }
  if (!(dt > 0)) return;
  _advancing = true;
  _players.erase(std::remove_if(_players.begin(), _players.end(), [](const Ref<MotionPlayer>& p) { return !p; }),
                 _players.end());
  _passed.clear();
  for (size_t i = 0; i < _players.size(); ++i) {
    MotionPlayer* player = _players[i].Get();
    if (!player->Live()) continue;
    _scratch.clear();
    player->Advance(dt, _scratch);
    for (const MotionEventKey* key : _scratch) _passed.push_back({static_cast<uint32_t>(i), player->_entry, key});
  }
  Deliver();
  _advancing = false;
}

void Motion::Deliver() {
  size_t i = 0;
  while (i < _passed.size()) {
    const uint32_t index = _passed[i].player;
    size_t end = i;
    while (end < _passed.size() && _passed[end].player == index) ++end;
    MotionPlayer* player = _players[index].Get();
    // The set stays loaded while its events are delivered, even if a handler replaces it.
    const Handle<MotionSet> keep = player ? player->CurrentSet() : nullptr;
    for (; i < end; ++i) {
      // A handler may switch the state, replace the set or switch the player off: the rest is dropped.
      if (!player || !player->Live() || player->_entry != _passed[i].entry) continue;
      const MotionEventKey& key = *_passed[i].key;
      Node& node = player->GetNode();
      const size_t count = node.Attachments().size();  // attachments added by a handler wait for the next event
      for (size_t a = 0; a < count; ++a) DeliverMotionEvent(*node.Attachments()[a], key.function, key.argument);
    }
  }
}

void RegisterMotionTypes(TypeRegistry& registry) { registry.Add<MotionPlayer>("MotionPlayer"); }

}  // namespace Engine
