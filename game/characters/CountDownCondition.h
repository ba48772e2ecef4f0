// The countdown condition: met once its configured time (raw data entry -> condition time
// entry) has run down in game time, after every frame; reset starts it again.
#pragma once

#include "game/characters/BaseCondition.h"

class CountDownCondition : public BaseCondition {
 public:
  double countdown = 0;
  double timeConfig = -1;
  bool isRunning = false;

  CountDownCondition() { Wants(Engine::TickAfterFrame); }

  // Reads the time through data->id (raw data) and its idResourcesData (condition time) and
  // starts running. Missing data is an error line and the condition is never met.
  void SetConditionInfo(const std::string& ability, const DataLoader::Runtime::RawDataParams* data,
                        AbilityManager* abilityManager, SuitableCallBack suitable) override;
  // Back to the configured time, unmet, running.
  void ResetCondition() override;

 protected:
  // While running: at 0 or above subtract the frame's game time; below 0 stop and become met.
  void OnAfterFrame(float dt) override;

 private:
  bool _configured = false;  // a time was found; without one a reset does not start it either
};
