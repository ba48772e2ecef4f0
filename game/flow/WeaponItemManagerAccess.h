// How the game flow reaches the weapon items while they are not part of the game yet: an absent
// scene singleton, so each call logs "WeaponItemManager == null" and does nothing.
#pragma once

struct WeaponItemManagerAccess {
  static void ResetData();
};
