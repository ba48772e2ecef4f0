// How the crew asks whether the level's time has run out while the level timer is not part of
// the game yet: it is an absent scene singleton, so each question logs "LevelTimer == null"
// and the answer is "not timed out".
#pragma once

struct LevelTimerAccess {
  static bool IsTimeOut();
};
