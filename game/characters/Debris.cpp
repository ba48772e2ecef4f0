// The wait is a routine on the debris itself, in game time.
#include "game/characters/Debris.h"

#include "engine/scene/Node.h"

void Debris::OnFirstFrame() {
  if (!renderer) renderer = GetNode().Get<Engine::MeshView>();
  Engine::Ref<Engine::Node> self(GetNode());
  Start(Engine::WaitThen(
      [self] {
        if (Engine::Node* node = self.Get()) node->Discard();
      },
      timeDestroy));
}
