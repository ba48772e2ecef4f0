// How the level loop reaches the boss's arrival while the boss is not part of the game yet: it
// is an absent scene singleton, so each call logs "BossAppearController == null" and does nothing.
#pragma once

struct BossAppearControllerAccess {
  static void StartFighterBoss();
};
