// The payout is a routine waiting one physics step, then tweens on the label owned by the
// pickup, so a destroyed pickup takes its label animation with it.
#include "game/map/RubbishController.h"

#include <string>

#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/core/Utils.h"
#include "game/economy/MoneyPresenter.h"

namespace {
constexpr bool kStopWhenOff = true;
}

void RubbishController::SetValue(int value) {
  price = value;
  ShowPrice();
}

void RubbishController::ShowPrice() {
  if (_text) _text->SetText("$" + Utils::IntToString(price));
}

void RubbishController::OnSwitchedOn() {
  StopAll();
  auto& tweens = Engine::Tweens::Of(Rt());
  objectiveName = std::string(Engine::NameBeforeParen(GetNode().Name()));
  Start(PayOut(), kStopWhenOff);
  if (_text) {
    tweens.CancelOn(_text->GetNode());
    _text->GetNode().SetPosition(GetNode().Position());
    _text->color = Engine::Color::White();
  } else {
    Rt().GetLog().ErrorOnce("RubbishController._text:" + GetNode().Path(),
                            "RubbishController on '" + GetNode().Path() + "': _text is not set; it pays without a label");
  }
  ShowPrice();
}

void RubbishController::OnSwitchedOff() {
  if (_text) Engine::Tweens::Of(Rt()).CancelOn(_text->GetNode());
}

Engine::Routine RubbishController::PayOut() {
  co_await Engine::NextPhysicsStep{};
  if (!_text) {
    co_await Engine::WaitGameSeconds{timeConfig};
    Pay();
    co_return;
  }
  // the dropping block placed the pickup after it was switched on: the label rises from there
  Engine::Node& label = _text->GetNode();
  label.SetPosition(GetNode().Position());
  auto& tweens = Engine::Tweens::Of(Rt());
  tweens.Property(label, "alpha", kLabelEndAlpha, timeConfig).Owner(*this);
  tweens.Move(label, GetNode().Position() + Engine::Vec3{0, kLabelRise, 0}, timeConfig).Owner(*this).OnDone([this] {
    Pay();
  });
}

void RubbishController::Pay() {
  if (MoneyPresenter* money = MoneyPresenter::Instance()) money->SetMoney(price);
  if (auto* pool = PoolingObject::Runtime::ObjectPool::Instance()) {
    pool->DeActivePooledObject(GetNode());
  } else {
    GetNode().SetOn(false);
  }
}
