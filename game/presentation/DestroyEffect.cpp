// Entering and staying both destroy; the object goes at the end of the frame.
#include "game/presentation/DestroyEffect.h"

#include "engine/physics/Shape.h"
#include "engine/scene/Node.h"

void DestroyEffect::OnZone(Engine::ZonePhase phase, Engine::Shape& other) {
  if (phase == Engine::ZonePhase::Exit || &other.GetNode() == &GetNode()) return;
  other.GetNode().Discard();
}
