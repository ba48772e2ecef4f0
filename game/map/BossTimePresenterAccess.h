// How the map sets the boss timer display after each fly-in while the boss HUD is not part of
// the game yet: it is an absent scene singleton, so each call logs "BossTimePresenter == null".
#pragma once

struct BossTimePresenterAccess {
  static void Initialize(float maxValue, float minValue, float currentValue);
};
