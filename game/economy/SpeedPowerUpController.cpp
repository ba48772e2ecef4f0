// Writes the motion player's "Speed"; each boost is a routine that puts currentSpeed back.
#include "game/economy/SpeedPowerUpController.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/MinerSkillBonus.h"
#include "game/config/PowerUpData.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/save/GameDataLoader.h"
#include "game/save/PowerUpRecords.h"

namespace {

// Keeps a miner's animation speed in step with the speed upgrade, its level and the collected
// skill. A speed record, arriving by topic or read from the save at the first run, sets
// currentSpeed and is written to the motion player. A boost changes only the player's number and
// leaves currentSpeed alone, so currentSpeed stays the base value that boosts multiply and return
// to.
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

// The (factor, seconds) pair of a boost: two numbers in a vector or an array.
std::optional<std::array<double, 2>> BoostPair(const std::any& data) {
  // any_cast matches the exact stored type, so float and double, vector and array, each need their
  // own test. A vector with fewer than two numbers falls through to nullopt, and the caller then
  // uses its default boost.
  if (const auto* v = std::any_cast<std::vector<float>>(&data); v && v->size() >= 2) return std::array<double, 2>{(*v)[0], (*v)[1]};
  if (const auto* v = std::any_cast<std::vector<double>>(&data); v && v->size() >= 2) return std::array<double, 2>{(*v)[0], (*v)[1]};
  if (const auto* a = std::any_cast<std::array<float, 2>>(&data)) return std::array<double, 2>{(*a)[0], (*a)[1]};
  if (const auto* a = std::any_cast<std::array<double, 2>>(&data)) return *a;
  return std::nullopt;
}

}  // namespace

void SpeedPowerUpController::OnFirstFrame() {
  using Quillfen::DesignPattern::CallBackObserver;
  Bus().AddObserver(Const::ObserverKey::SPEED_KEY, CallBackObserver(this, &SpeedPowerUpController::OnSpeedKey));
  Bus().AddObserver(Const::ObserverKey::SOLIDERS_MOVE, CallBackObserver(this, &SpeedPowerUpController::OnSpeedKey));
  Bus().AddObserver(Const::ObserverKey::SPEED_TEMPORARY_KEY,
                    CallBackObserver(this, &SpeedPowerUpController::OnSpeedTemporaryKey));
  _subscribed = true;
  // currentSpeed starts at 0, and a boost multiplies it, so the saved record is applied now
  // instead of waiting for the first speed topic.
  Initalize();
}

void SpeedPowerUpController::OnDiscarded() {
  // Nothing was added to the bus if the first frame never ran.
  if (!_subscribed) return;
  using Quillfen::DesignPattern::CallBackObserver;
  // These removals mirror the additions in OnFirstFrame; a topic added there needs its counterpart
  // here with the same handler.
  Bus().RemoveObserver(Const::ObserverKey::SPEED_KEY, CallBackObserver(this, &SpeedPowerUpController::OnSpeedKey));
  Bus().RemoveObserver(Const::ObserverKey::SOLIDERS_MOVE, CallBackObserver(this, &SpeedPowerUpController::OnSpeedKey));
  Bus().RemoveObserver(Const::ObserverKey::SPEED_TEMPORARY_KEY,
                       CallBackObserver(this, &SpeedPowerUpController::OnSpeedTemporaryKey));
  _subscribed = false;
}

ObjectStateManager* SpeedPowerUpController::Controller() {
  if (!_controller) _controller = GetNode().FindAbove<ObjectStateManager>();
  return _controller.Get();
}

Engine::MotionPlayer* SpeedPowerUpController::Animator() {
  // Inactive nodes are searched too, so the player is found even while its node is switched off.
  if (!_animator) _animator = GetNode().FindBelow<Engine::MotionPlayer>(Engine::Inactive::Include);
  return _animator.Get();
}

void SpeedPowerUpController::WriteSpeed(float speed) {
  if (Engine::MotionPlayer* player = Animator()) player->SetNumber(SPEED_KEY, speed);
}

const DataLoader::Runtime::ObjectData* SpeedPowerUpController::MinerLevelData() {
  // The cast gives nullptr both for a missing controller and for one of another kind; AbilitySpeed
  // then answers 1 and the record's value counts alone.
  auto* miner = dynamic_cast<CharaterStateManager*>(Controller());
  return miner ? miner->CurrentData() : nullptr;
}

float SpeedPowerUpController::AbilitySpeed() {
  const DataLoader::Runtime::ObjectData* level = MinerLevelData();
  if (!level) return 1;
  if (level->Abilities.empty()) {
    Rt().GetLog().Error(fmt::format("SpeedPowerUpController on '{}': the miner's level has no ability; speed factor 1",
                                    GetNode().Path()));
    return 1;
  }
  return static_cast<float>(level->Abilities.front().data.speed);
}

void SpeedPowerUpController::UpdateSpeedUp(const std::any& data) {
  const auto* record = std::any_cast<DataLoader::Runtime::PowerUp::PowerUpData>(&data);
  if (!record) return;
  // With a record value of 1.5, an ability speed of 2 and a 20 percent skill, v is 3 and
  // currentSpeed becomes 3.6.
  const double v = record->value * AbilitySpeed();
  currentSpeed = static_cast<float>(MinerSkillBonus::WithPercent(v, MinerSkillBonus::SpeedMinePercent()));
  WriteSpeed(currentSpeed);
}

void SpeedPowerUpController::Initalize() {
  auto* saves = ::Controller::GameDataLoader::Instance();
  if (!saves || !saves->SpeedLocalData()) return;
  UpdateSpeedUp(std::any(saves->SpeedLocalData()->GetData()));
}

void SpeedPowerUpController::UpdateSpeedTemporary(const std::any& data) {
  double factor = kBoostFactor;
  double seconds = kBoostSeconds;
  if (auto pair = BoostPair(data)) {
    factor = (*pair)[0];
    seconds = (*pair)[1];
  }
  // The factor applies to currentSpeed, not to the number now playing, so boosts do not compound:
  // at speed 3, two boosts of factor 2 both write 6.
  WriteSpeed(static_cast<float>(factor * currentSpeed));
  // Cuts the fraction of a millisecond: 0.2509 s becomes 250.9, then 250, then 0.25 s.
  const double wait = std::trunc(seconds * 1000.0) / 1000.0;  // whole milliseconds
  Engine::Ref<SpeedPowerUpController> self(this);
  Start(Engine::WaitThen(
      [self] {
        // currentSpeed is read when the wait ends, so an upgrade bought during the boost is what
        // comes back.
        if (SpeedPowerUpController* controller = self.Get()) controller->WriteSpeed(controller->currentSpeed);
      },
      wait));
}
