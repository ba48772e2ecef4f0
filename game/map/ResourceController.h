// The resource pickup: a piece dropped by a block pops up, falls under gravity, and is
// collected when tapped or by itself after timeConfig seconds: it flies to the inventory
// anchor, its amount is added to the saved resources and it goes back to the object pool.
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/ISetValue.h"
#include "game/core/ITapable.h"

class ResourceController : public Engine::Attachment, public ITapable, public ISetValue {
 public:
  // The pop after the drop: up by kPopHeight over kPopSeconds; then the wait before the flight.
  static constexpr float kPopHeight = 5.0f;
  static constexpr float kPopSeconds = 0.3f;
  static constexpr double kCollectDelay = 0.1;

  float minDistance = 0;  // set on the template, not read
  float maxDistance = 0;  // set on the template, not read
  float timeConfig = 3;   // seconds before the pickup collects itself
  int amount = 0;
  bool isRunning = false;     // collection has started
  std::string objectiveName;  // the resource id: the object's name up to its first '('
  Engine::Vec3 oldScale{1, 1, 1};
  ENGINE_FIELDS(minDistance, maxDistance, timeConfig)

  // Starts collection once per use: 0.1 s later the flight to the inventory anchor.
  void TapToObject(Engine::Node& target, const Engine::Vec3& hitPoint) override;
  void SetValue(int value) override { amount = value; }

 protected:
  void OnCreated() override;
  // One component serves every use of a pooled object: everything of the last use is
  // cancelled and reset here, then the timer and the pop start again.
  void OnSwitchedOn() override;
  // Asleep in the pool (or made ahead of time) it neither pops nor collects itself.
  void OnSwitchedOff() override;

 private:
  void ResetForUse();
  void Pop();
  void GiveBody();
  void FlyToInventory();
  // Credits the amount under objectiveName and gives the object back to the pool.
  void OnArrive();

  float _lifted = 0;  // how far the running pop has raised the object
};
