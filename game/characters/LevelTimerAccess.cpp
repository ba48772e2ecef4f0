// The missing singleton's line, the way the scene singleton accessor writes it.
#include "game/characters/LevelTimerAccess.h"

#include "engine/core/Log.h"

bool LevelTimerAccess::IsTimeOut() {
  Engine::CurrentLog().Error("LevelTimer == null");
  return false;
}
