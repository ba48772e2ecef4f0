// A stance keeps its continuation for whoever ends it; it has no frame step.
#include "game/characters/ObjectRunAwayBoss.h"

void ObjectRunAwayBoss::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}
