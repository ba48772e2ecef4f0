// Economy rules: the built nodes of every template and scene are walked for the two classes.
#include "game/economy/EconomyAssetRules.h"

#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/assets/AssetLint.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "game/economy/IncomeTimer.h"
#include "game/economy/PowerUpPresenter.h"

namespace {

using DataLoader::Runtime::DataType;

// Each problem is logged by itself, so one button can give several lines. Switched-off nodes are
// searched too, so a hidden button is also checked.
void CheckButtons(const std::string& file, const std::vector<Engine::Node*>& tops, Engine::Log& log) {
  for (Engine::Node* top : tops) {
    std::vector<PowerUpPresenter*> buttons;
    top->FindAllBelow(buttons, Engine::Inactive::Include);
    for (const PowerUpPresenter* b : buttons) {
      const std::string where = fmt::format("{}: node '{}': PowerUpPresenter", file, b->GetNode().Path());
      // These are the kinds for which PowerUpPresenter finds a saved record. With another kind it
      // returns before filling its labels.
      if (b->type != DataType::Speed && b->type != DataType::Miners && b->type != DataType::Income)
        log.Error(where + ": type is not Speed, Miners or Income (no table to offer)");
      if (!b->btnCLick) log.Error(where + ": btnCLick is not set (it cannot be pressed)");
      if (!b->txtCoinUpgrade || !b->txtLevel)
        log.Error(where + ": txtCoinUpgrade or txtLevel is not set (the price or level is not shown)");
    }
  }
}

// Both the target and the method name must match: an arrival bound to UpdateMoney of a different
// timer does not count.
bool PaysTo(const Engine::FxEmitter& emitter, const IncomeTimer& timer) {
  for (const auto& entry : emitter.arrived.Entries())
    if (entry.target.Get() == &timer && entry.method == "UpdateMoney") return true;
  return false;
}

void CheckIncome(const std::string& file, const std::vector<Engine::Node*>& tops, Engine::Log& log) {
  for (Engine::Node* top : tops) {
    std::vector<IncomeTimer*> timers;
    top->FindAllBelow(timers, Engine::Inactive::Include);
    for (IncomeTimer* t : timers) {
      const std::string where = fmt::format("{}: node '{}': IncomeTimer", file, t->GetNode().Path());
      // Written as !(time > 0) so that a NaN period is reported as well; time <= 0 would let it
      // through.
      if (t->id.empty() || !(t->time > 0)) log.Error(where + ": needs an id and a period (time) above 0");
      if (!t->floatingNumber || !t->rectParent) log.Error(where + ": floatingNumber or rectParent is not set");
      const Engine::FxEmitter* burst = t->moneyParticleSystem.Get();
      if (!burst) {
        log.Error(where + ": moneyParticleSystem is not set (no period ever pays)");
        // The check below reads through burst, so a timer without an emitter has to be left here.
        continue;
      }
      // The count must equal kArrivals because each arrival pays income / kArrivals. With an
      // income of 100 each pays 10, so a burst of 8 would pay 80 for the period instead of 100.
      if (!burst->attractTo || burst->burstCount != IncomeTimer::kArrivals || !PaysTo(*burst, *t))
        log.Error(fmt::format("{}: its moneyParticleSystem must home a burst of {} to attractTo, each arrival "
                              "bound to UpdateMoney of this timer",
                              where, IncomeTimer::kArrivals));
    }
  }
}

}  // namespace

void AddEconomyAssetRules() {
  // Both checks keep nothing between calls, so a file is judged only on the nodes passed in with
  // it.
  Engine::AssetLint::AddRule("upgrade buttons offer a power-up", CheckButtons);
  Engine::AssetLint::AddRule("the income timer pays ten arrivals a period", CheckIncome);
}
