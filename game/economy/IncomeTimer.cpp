// A repeating countdown of the cooldown system; the particle arrivals (bound in the scene)
// pay through the money counter.
#include "game/economy/IncomeTimer.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/FloatingNumbers.h"
#include "game/core/CallBackObserver.h"
#include "game/core/CooldownSystem.h"
#include "game/core/GameFlowKey.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Percent.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"
#include "game/economy/MoneyPresenter.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundKeys.h"
#include "game/save/GameDataLoader.h"
#include "game/save/PowerUpRecords.h"

namespace {

Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

// The skill percent behind a multiplier of 1 + percent / 100, to a millionth of a percent, so
// the income is worked out as value x (100 + percent) / 100 and cut exactly.
double PercentOf(double multiplier) { return std::round((multiplier - 1.0) * 100.0 * 1e6) / 1e6; }

}  // namespace

void IncomeTimer::OnFirstFrame() {
  RepetitiveTask::OnFirstFrame();
  using Quillfen::DesignPattern::CallBackObserver;
  Bus().AddObserver(Const::ObserverKey::INCOME_KEY, CallBackObserver(this, &IncomeTimer::ChangeIncomeValue));
  Bus().AddObserver(Const::ObserverKey::LEVEL_TIME_OUT, CallBackObserver(this, &IncomeTimer::StopIncome));
  Bus().AddObserver(Quillfen::GameFlow::GameFlowKey::ResetGame, CallBackObserver(this, &IncomeTimer::StartIncome));
  _subscribed = true;
  ChangeIncomeValue();
}

void IncomeTimer::OnDiscarded() {
  if (!_subscribed) return;
  using Quillfen::DesignPattern::CallBackObserver;
  Bus().RemoveObserver(Const::ObserverKey::INCOME_KEY, CallBackObserver(this, &IncomeTimer::ChangeIncomeValue));
  Bus().RemoveObserver(Const::ObserverKey::LEVEL_TIME_OUT, CallBackObserver(this, &IncomeTimer::StopIncome));
  Bus().RemoveObserver(Quillfen::GameFlow::GameFlowKey::ResetGame, CallBackObserver(this, &IncomeTimer::StartIncome));
  _subscribed = false;
}

void IncomeTimer::ChangeIncomeValue(const std::any& /*data*/) {
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves || !saves->IncomeLocalData()) return;
  const double value = saves->IncomeLocalData()->GetData().value;
  income = Percent::CutWithBonus(value, PercentOf(saves->GetIncomeMultiplier()));
}

void IncomeTimer::StartIncome(const std::any& /*data*/) {
  // one period at a time: a second start (a boss call, then "ResetGame") would pay twice as often
  auto* system = Cooldown::CooldownSystem::Instance();
  if (system && system->IsOnCooldown(id)) return;
  CooldownController().StartCooldown();
}

void IncomeTimer::StopIncome(const std::any& /*data*/) { CooldownController().StopCooldown(); }

void IncomeTimer::UpdateTask(Cooldown::CooldownData& /*data*/) {}

void IncomeTimer::EndTask() {
  if (moneyParticleSystem) moneyParticleSystem->Restart();
  // the period that just ended is still listed while its end runs: restart it directly
  CooldownController().StartCooldown();
}

void IncomeTimer::UpdateMoney() {
  if (!isRunUpdateMoney) {
    if (auto* sound = SoundController::Instance()) sound->PlaySound(std::string(SoundKeys::kMoneyCount), 1);
    isRunUpdateMoney = true;
  }
  const int32_t payment = income / kArrivals;
  if (MoneyPresenter* money = MoneyPresenter::Instance()) money->SetMoney(payment);
  if (!floatingNumber || !rectParent) {
    Rt().GetLog().Error("IncomeTimer on '" + GetNode().Path() + "': no floating number or rectParent; the payment is not shown");
    return;
  }
  Engine::FloatingNumbers::Spawn(*floatingNumber, *rectParent, {0, -5}, Utils::IntToString(payment));
}
