// The steady income: every period a burst of money particles flies to the money counter and
// each of its ten arrivals pays a tenth of the income (the saved income step x the income
// multiplier). Runs through the mining phase; stops at the time-out, starts again on "ResetGame".
#pragma once

#include <any>
#include <cstdint>

#include "engine/assets/Assets.h"
#include "engine/core/Reflect.h"
#include "engine/fx/FxEmitter.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiBox.h"
#include "game/core/RepetitiveTask.h"

class IncomeTimer : public RepetitiveTask {
 public:
  static constexpr int kArrivals = 10;  // arrivals per period: each pays income / 10

  Engine::Ref<Engine::FxEmitter> moneyParticleSystem;
  Engine::Handle<Engine::TemplateAsset> floatingNumber;  // the number shown for each payment
  Engine::Ref<Engine::UiBox> rectParent;                 // the number goes under it, at (0, -5)
  ENGINE_FIELDS_EXTEND(RepetitiveTask, moneyParticleSystem, floatingNumber, rectParent)

  int32_t income = 100;          // per period
  bool isRunUpdateMoney = false;  // set by the first payment; the sound plays only before it

  // income := the saved income step's value x the income multiplier, cut toward zero (32 bits).
  void ChangeIncomeValue(const std::any& data = {});
  // Starts a period unless one of this timer's id is running already.
  void StartIncome(const std::any& data = {});
  // Removes the running period.
  void StopIncome(const std::any& data = {});
  // One arrival: the sound at the first, income / 10 to the counter, the floating number.
  void UpdateMoney();

 protected:
  void OnFirstFrame() override;
  void OnDiscarded() override;
  void UpdateTask(Cooldown::CooldownData& data) override;
  void EndTask() override;

 private:
  bool _subscribed = false;
};
