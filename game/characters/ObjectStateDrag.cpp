// A stance keeps its continuation for whoever ends it; it has no frame step.
#include "game/characters/ObjectStateDrag.h"

void ObjectStateDrag::Update(ObjectStateManager& /*objectState*/, const StateTarget& /*target*/) {}
