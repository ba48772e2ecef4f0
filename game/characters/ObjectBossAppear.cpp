// A stance keeps its continuation for whoever ends it; it has no frame step.
#include "game/characters/ObjectBossAppear.h"

void ObjectBossAppear::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}
