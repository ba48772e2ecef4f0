// The countdown is a routine on the effect's own object, so it goes with the object.
#include "game/presentation/EffectAutoDestroy.h"

#include "engine/scene/Node.h"

void EffectAutoDestroy::SetTime(float time) {
  Engine::Ref<Engine::Node> self(GetNode());
  Start(Engine::WaitThen(
      [self] {
        if (Engine::Node* node = self.Get()) node->Discard();
      },
      time));
}
