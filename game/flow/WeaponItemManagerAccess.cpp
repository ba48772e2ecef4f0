// The missing singleton's line, the way the scene singleton accessor writes it.
#include "game/flow/WeaponItemManagerAccess.h"

#include "engine/core/Log.h"

void WeaponItemManagerAccess::ResetData() { Engine::CurrentLog().Error("WeaponItemManager == null"); }
