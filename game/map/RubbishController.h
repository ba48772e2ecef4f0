// The money pickup: a drop that shows its price on a floating label, pays itself out one
// physics step after it appears (the label rising and fading meanwhile) and goes back to
// the object pool. The player never needs to touch it.
#pragma once

#include <string>

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/WorldText.h"
#include "game/core/ISetValue.h"
#include "game/core/ObjectPool.h"

class RubbishController : public Engine::Attachment, public ISetValue {
 public:
  // How far the label rises and how transparent it ends while the payout plays.
  static constexpr float kLabelRise = 3.0f;
  static constexpr float kLabelEndAlpha = 0.5f;

  float minDistance = 0;  // set on the template, not read
  float maxDistance = 0;  // set on the template, not read
  int price = 3;          // the money it pays
  float timeConfig = 0.5f;  // seconds of the payout animation
  Engine::Ref<Engine::WorldText> _text;  // the price label
  // Set on the template, not read: the pool is reached as the scene singleton.
  Engine::Ref<PoolingObject::Runtime::ObjectPool> _objectPool;
  bool isRunning = false;  // never set: nothing blocks the payout
  std::string objectiveName;
  ENGINE_FIELDS(minDistance, maxDistance, price, timeConfig, _text, _objectPool)

  // The price, and the label "$<price>".
  void SetValue(int value) override;

 protected:
  void OnSwitchedOn() override;
  // Asleep in the pool (or made ahead of time) it pays nothing.
  void OnSwitchedOff() override;

 private:
  void ShowPrice();
  Engine::Routine PayOut();
  void Pay();
};
