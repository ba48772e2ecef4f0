// A hit-point counter: every hit that leaves it at 0 or below calls onDie (again and again;
// there is no dead flag). The boss keeps one.
#pragma once

#include <functional>
#include <utility>

#include "game/characters/ITakeDmg.h"

class HpManager : public ITakeDmg {
 public:
  HpManager(float value, std::function<void()> die) : currentValue(value), onDie(std::move(die)) {}

  float currentValue = 0;
  std::function<void()> onDie;

  void TakeDmg(float value) override;
};
