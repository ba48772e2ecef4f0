// Chains: parts are handed to the chain's slot, which keeps them held until their group starts.
#include "engine/tween/TweenChain.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Engine {

// Adding a part links both sides: the part's slot is marked held and given the chain's id, and the
// chain's slot lists the part in its last group. The chain is itself a tween slot, so its other
// calls go through the inner handle. A refused part is left as it was.
void TweenChain::Add(Tween part, bool newGroup) {
  TweenSlot* chain = _handle.Slot();
  TweenSlot* s = part.Slot();
  if (!chain || !s) return;
  if (part._system != _handle._system || s == chain || s->held || s->motion == TweenMotion::Chain) {
    CurrentLog().Error("TweenChain: a part must be a free tween of the same game, once");
    return;
  }
  Tweens& system = *_handle._system;
  // A part without length may have written its end value already; that must wait for its group.
  system.UndoInstantWrite(*s);
  s->held = true;
  s->chain = system.IdOf(*chain);
  auto& groups = chain->parts->groups;
  // Join on an empty chain has no last group, so it opens the first one.
  if (newGroup || groups.empty()) groups.emplace_back();
  groups.back().push_back({part._slot, part._generation});
}

TweenChain& TweenChain::Append(Tween part) {
  Add(std::move(part), true);
  return *this;
}

TweenChain& TweenChain::Join(Tween part) {
  Add(std::move(part), false);
  return *this;
}

TweenChain& TweenChain::AppendDelay(float seconds) {
  // Aliveness is checked before Wait makes a tween, since Add would turn it away and leave it
  // outside any chain.
  if (Tweens* system = _handle._system.Get(); system && _handle.Alive()) Add(system->Wait(seconds), true);
  return *this;
}

TweenChain& TweenChain::OnDone(std::function<void()> done) {
  _handle.OnDone(std::move(done));
  return *this;
}

TweenChain& TweenChain::RealTime(bool on) {
  _handle.RealTime(on);
  return *this;
}

void TweenChain::Play() { _handle.Resume(); }

}  // namespace Engine
