// The pull itself is the fragment's; the volume only starts it and ends what leaves.
#include "game/presentation/Tornado.h"

#include "engine/physics/Shape.h"
#include "game/characters/FragmentController.h"

void Tornado::OnZone(Engine::ZonePhase phase, Engine::Shape& other) {
  Engine::Node& object = other.GetNode();
  if (&object == &GetNode()) return;
  if (phase == Engine::ZonePhase::Exit) {
    object.Discard();
    return;
  }
  if (phase != Engine::ZonePhase::Enter) return;
  auto* fragment = object.Get<FragmentController>();
  if (!fragment) fragment = &object.Attach<FragmentController>();
  fragment->SetPullForce(pullForce, refreshRate);
  fragment->TornadoEffect(tornadoCenter, true);
}
