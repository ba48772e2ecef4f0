// The roll is the running game's random source, so a seeded run repeats its choice.
#include "game/characters/ObjectPresenter.h"

#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"

void ObjectPresenter::OnFirstFrame() {
  if (!objectAnimation) objectAnimation = GetNode().Get<ObjectAnimation>();
  const int roll = Rt().GetRng().IntIn(0, 10);
  if (ObjectAnimation* adapter = objectAnimation.Get()) adapter->ChangeAnimation(roll < kMoveBelow ? 1 : 0, true);
}
