// The countdown runs through the cooldown registry on this node's controller; the time-out
// steps reach the map, the display, the boss and the crew through their scene singletons.
#include "game/flow/LevelTimerPresenter.h"

#include <string>

#include "engine/core/Numbers.h"
#include "engine/scene/Node.h"
#include "game/characters/HeroManager.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/core/Utils.h"
#include "game/flow/BossAppearControllerAccess.h"
#include "game/flow/TutorialAccess.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetManager.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundKeys.h"
#include "game/ui/GamePlayPresenter.h"

namespace UI {

namespace {
constexpr int kFirstShownSecond = 9;

void Publish(std::string_view topic) {
  Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance().Notify(topic);
}

void PlaySound(std::string_view key) {
  if (SoundController* sound = SoundController::Instance()) sound->PlaySound(std::string(key), 1);
}
}  // namespace

Cooldown::CooldownController* LevelTimerPresenter::Controller() {
  if (!_cooldownController) {
    _cooldownController = GetNode().Get<Cooldown::CooldownController>();
    if (!_cooldownController) _cooldownController = &GetNode().Attach<Cooldown::CooldownController>();
  }
  return _cooldownController.Get();
}

void LevelTimerPresenter::Initialize(float max, float min, float current) {
  _fill.Cancel();  // the last level's fill must not run over the full bar
  Bar::Initialize(max, min, current);
  Cooldown::CooldownController* controller = Controller();
  if (_callbacksAttached) {
    controller->id = kCooldownId;
    controller->cooldownTime = max;
  } else {
    Engine::Ref<LevelTimerPresenter> self(this);
    controller->InitCooldown(
        kCooldownId, max,
        [self](Cooldown::CooldownData& data) {
          if (self) self->UpdateTime(data);
        },
        [self] {
          if (self) self->TimeOut();
        });
    _callbacksAttached = true;
  }
  if (bossCountdownText) {
    bossCountdownText->SetText(std::to_string(kFirstShownSecond));
    bossCountdownText->GetNode().SetOn(false);
  }
  // A new countdown shows its first number even if the last one stopped on it.
  lastTime = -1;
  isTimeOut = false;
}

void LevelTimerPresenter::StartLevelTimer() {
  isStop = false;
  Controller()->StartCooldown();
}

void LevelTimerPresenter::StopTime(const std::any&) {
  isStop = true;
  Controller()->StopCooldown();
}

void LevelTimerPresenter::OnPauseTime() {
  isStop = true;
  Controller()->OnPause();
}

void LevelTimerPresenter::OnContinueTime() {
  isStop = false;
  Controller()->OnContinue();
}

void LevelTimerPresenter::EndMiningPhaseEarly() {
  StopTime();
  HideCountdown();
  isTimeOut = true;
}

void LevelTimerPresenter::HideCountdown() {
  if (bossCountdownText) bossCountdownText->GetNode().SetOn(false);
}

void LevelTimerPresenter::UpdateTime(const Cooldown::CooldownData& data) {
  if (isStop) return;
  const float remaining = data.RemainingTime;
  // The bar moves towards the elapsed time as a fresh 0.5 s fill per frame would (the newest
  // one always wins), with one animation aimed anew each frame.
  currentValue = maxValue - remaining;
  if (_fill.Alive()) {
    _fill.ExtendEnd(TargetFill(), kSetProgressSeconds);
  } else {
    _fill = StartFill(kSetProgressSeconds, false);
  }
  const int second = Engine::TruncToInt32(remaining);
  if (second > kFirstShownSecond || second == lastTime) return;
  lastTime = second;
  if (bossCountdownText) {
    bossCountdownText->SetText(Utils::IntToString(second));
    bossCountdownText->GetNode().SetOn(true);
  }
  PlaySound(SoundKeys::kCountdown);
}

void LevelTimerPresenter::TimeOut() {
  // The boss already called early: the mining phase is over and must not end twice.
  if (isTimeOut) return;
  isTimeOut = true;
  Publish(Const::ObserverKey::LEVEL_TIME_OUT);
  HideCountdown();
  TargetManager::UnRegisterTargetFightBoss();
  if (GenerateMapController* map = GenerateMapController::Instance())
    map->FlyOutMap([] { Publish(Const::ObserverKey::START_FIGHT_BOSS); });
  if (GamePlayPresenter* display = GamePlayPresenter::Instance()) display->HideMinerUI();
  BossAppearControllerAccess::StartFighterBoss();
  PlaySound(SoundKeys::kBossHorn);
  if (HeroManager* crew = HeroManager::Instance()) crew->ChangeAllMinerState(ObjectState::BossAppear, ObjectState::Idle);
  TutorialAccess::HideTutorial();
}

}  // namespace UI
