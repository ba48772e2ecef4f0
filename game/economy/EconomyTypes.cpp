// Registration of the upgrade buttons and the income timer (its payment bound by name).
#include "game/economy/EconomyTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "game/economy/IncomeTimer.h"
#include "game/economy/PowerUpPresenter.h"

void RegisterEconomyTypes(Engine::TypeRegistry& registry) {
  registry.Add<PowerUpPresenter>("PowerUpPresenter").Method("OnClickUpgrade", &PowerUpPresenter::OnClickUpgrade);
  registry.Add<IncomeTimer>("IncomeTimer").Method("UpdateMoney", &IncomeTimer::UpdateMoney);
}
