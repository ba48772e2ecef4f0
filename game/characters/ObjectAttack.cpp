// A stance keeps its continuation for whoever ends it; it has no frame step.
#include "game/characters/ObjectAttack.h"

void ObjectAttack::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}
