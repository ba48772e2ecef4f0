// The missing singleton's line, the way the scene singleton accessor writes it.
#include "game/flow/BossAppearControllerAccess.h"

#include "engine/core/Log.h"

void BossAppearControllerAccess::StartFighterBoss() { Engine::CurrentLog().Error("BossAppearController == null"); }
