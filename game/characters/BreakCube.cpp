// Both topics end the level's scenery; the subscriptions go with the object.
#include "game/characters/BreakCube.h"

#include "engine/scene/Node.h"
#include "game/core/GameFlowKey.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"

namespace {
// Ties the cube's life to two topics on the shared Observer. The first frame subscribes one
// handler to both, whichever topic comes first discards the node, and the discard hook takes both
// subscriptions back.
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}
}  // namespace

void BreakCube::OnFirstFrame() {
  using Quillfen::DesignPattern::CallBackObserver;
  Bus().AddObserver(Quillfen::GameFlow::GameFlowKey::NextLevel, CallBackObserver(this, &BreakCube::OnLevelEnd));
  Bus().AddObserver(Const::ObserverKey::BOSS_WIN, CallBackObserver(this, &BreakCube::OnLevelEnd));
  _listening = true;
}

void BreakCube::OnLevelEnd(const std::any& /*data*/) { GetNode().Discard(); }

void BreakCube::OnDiscarded() {
  // A cube discarded before its first frame has subscribed to nothing, so there is nothing to
  // remove.
  if (!_listening) return;
  using Quillfen::DesignPattern::CallBackObserver;
  // Removal gets a newly built callback, so it must name the same object and method that
  // OnFirstFrame added.
  Bus().RemoveObserver(Quillfen::GameFlow::GameFlowKey::NextLevel, CallBackObserver(this, &BreakCube::OnLevelEnd));
  Bus().RemoveObserver(Const::ObserverKey::BOSS_WIN, CallBackObserver(this, &BreakCube::OnLevelEnd));
  _listening = false;
}
