// The level timer: the bar at the top of the screen that fills as the level's mining time runs
// out, the big last-ten-seconds number with its tick, and the end of the mining phase (time-out,
// or the boss called early), which flies the map out and brings the boss.
#pragma once

#include <any>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/UiText.h"
#include "game/core/CooldownController.h"
#include "game/core/SceneSingleton.h"
#include "game/ui/ProgressController.h"

namespace UI {

class LevelTimerPresenter
    : public Base::UI::ProgressController<Quillfen::DesignPattern::SceneSingleton<LevelTimerPresenter>> {
 public:
  using Bar = Base::UI::ProgressController<Quillfen::DesignPattern::SceneSingleton<LevelTimerPresenter>>;
  static constexpr const char* kCooldownId = "LevelTimer";

  Engine::Ref<Engine::UiText> bossCountdownText;  // the big last-seconds number, set in the scene
  ENGINE_FIELDS_EXTEND(Bar, bossCountdownText)

  // The bar full, a countdown of maxValue seconds ready (not running), the number reset to
  // show "9" next and the mining phase open again.
  void Initialize(float max, float min, float current) override;
  void StartLevelTimer();
  void StopTime(const std::any& data = {});
  // Pauses and resumes the countdown (the next map flying in).
  void OnPauseTime();
  void OnContinueTime();
  // True once the mining phase has ended: timed out, or the boss was called early.
  bool IsTimeOut() const { return isTimeOut; }
  // The boss called before the time ran out: the countdown stops and its number hides, and the
  // phase is over without the time-out's notice; a later time-out does nothing.
  void EndMiningPhaseEarly();

  int LastTime() const { return lastTime; }

 protected:
  void OnCompleteUpdateProgress() override {}

 private:
  Cooldown::CooldownController* Controller();
  void UpdateTime(const Cooldown::CooldownData& data);
  void TimeOut();
  void HideCountdown();

  Engine::Ref<Cooldown::CooldownController> _cooldownController;
  Engine::Tween _fill;
  bool _callbacksAttached = false;
  int lastTime = 0;
  bool isTimeOut = false;
};

}  // namespace UI
