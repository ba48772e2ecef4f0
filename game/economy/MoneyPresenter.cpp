// The total is kept here and saved on every change; the label follows through number
// tweens owned by the counter, and the highlight through its tween tracks.
#include "game/economy/MoneyPresenter.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Numbers.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "game/core/Utils.h"
#include "game/save/GameDataLoader.h"
#include "game/save/MoneyLocalData.h"

void MoneyPresenter::OnFirstFrame() {
  std::vector<Engine::TweenTrack*> found;
  GetNode().FindAllBelow(found, Engine::Inactive::Include);
  animations.assign(found.begin(), found.end());
  if (!txtMoney)
    Rt().GetLog().Error("MoneyPresenter on '" + GetNode().Path() + "': txtMoney is not set; the money is not shown");
  UpdateMoneyUI();
}

void MoneyPresenter::SetMoney(int32_t money) {
  // a change before the first run starts from the saved balance, not from nothing
  if (!_balanceRead) UpdateMoneyUI();
  const int32_t start = ShownMoney();
  futureTotal = Engine::SaturatingAdd(futureTotal, money);
  if (auto* record = Record()) record->Save({futureTotal});

  const int32_t target = futureTotal;
  std::erase_if(_counts, [](const Engine::Tween& count) { return !count.Alive(); });
  Engine::Tween count = Engine::Tweens::Of(Rt()).Number(static_cast<float>(start), static_cast<float>(target),
                                                        kCountSeconds, [this](float value) { UpdateMoneyUI(value); });
  // a float cannot hold every large total: the end writes the exact one
  count.Ease(Engine::kDefaultEase).Owner(*this).OnDone([this, target] { WriteLabel(target); });
  _counts.push_back(count);

  StopAll();
  isRunning = true;
  Start(EndRoutine());
  for (const auto& animation : animations)
    if (animation) animation->PlayForward();
}

void MoneyPresenter::UpdateMoneyUI() {
  auto* record = Record();
  if (!record) return;
  const int32_t saved = record->GetData().money;
  const bool firstRead = !_balanceRead;
  _balanceRead = true;
  lastMoney = saved;
  // equal to the total heading for: the label is (or is counting to) it already
  if (!firstRead && saved == futureTotal) return;
  for (auto& count : _counts) count.Cancel();
  _counts.clear();
  WriteLabel(saved);
  futureTotal = saved;
}

void MoneyPresenter::UpdateMoneyUI(float money) { WriteLabel(Engine::TruncToInt32(money)); }

DataLoader::Runtime::LocalData::MoneyLocalData* MoneyPresenter::Record() {
  auto* saves = Controller::GameDataLoader::Instance();
  if (!saves) return nullptr;
  auto* record = saves->MoneyLocalData();
  if (!record) Rt().GetLog().Error("MoneyPresenter on '" + GetNode().Path() + "': the money record is not made yet");
  return record;
}

int32_t MoneyPresenter::ShownMoney() const {
  if (!txtMoney) return futureTotal;
  return Engine::ParseInt32(txtMoney->PlainText()).value_or(futureTotal);
}

void MoneyPresenter::WriteLabel(int32_t money) {
  // counts run every frame and several may run at once: most steps land on the number shown
  if (!txtMoney || (_labelMoney == money && txtMoney->text == _labelText)) return;
  _labelText = Utils::IntToString(money);
  txtMoney->SetText(_labelText);
  _labelMoney = money;
}

Engine::Routine MoneyPresenter::EndRoutine() {
  co_await Engine::WaitGameSeconds{endTime};
  for (const auto& animation : animations)
    if (animation) animation->PlayBackward();
  isRunning = false;
}
