// No dead flag on purpose: the boss reacts to every hit that finds it at or below zero.
#include "game/characters/HpManager.h"

void HpManager::TakeDmg(float value) {
  currentValue -= value;
  if (currentValue <= 0 && onDie) onDie();
}
