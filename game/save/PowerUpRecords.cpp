// The upgrade records' defaults: the first step, not bought.
#include "game/save/PowerUpRecords.h"

namespace DataLoader::Runtime::PowerUp {
namespace {

PowerUpData FirstStep(double value) {
  PowerUpData step;
  step.name = "1";
  step.level = 1;
  step.value = value;
  step.price = 0;
  return step;
}

}  // namespace

PowerUpData SpeedLocalData::DefaultData() { return FirstStep(1); }
PowerUpData MinersLocalData::DefaultData() { return FirstStep(0); }
PowerUpData IncomeLocalData::DefaultData() { return FirstStep(30); }

}  // namespace DataLoader::Runtime::PowerUp
