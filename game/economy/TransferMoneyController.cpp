// The gift goes through the counter, so it is saved and counted like any other change.
#include "game/economy/TransferMoneyController.h"

#include "game/economy/MoneyPresenter.h"

void TransferMoneyController::OnFirstFrame() {
  if (MoneyPresenter* money = MoneyPresenter::Instance()) money->SetMoney(kGift);
}
