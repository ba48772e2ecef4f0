// The gameplay display's panels: the miner panel that slides away for the boss fight, the
// boss-fight panel, the boss introduction and the attempt counter. Each panel is a list of
// prepared animations set in the scene, played forward to hide or show and back again.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/tween/TweenTrack.h"
#include "engine/ui/UiText.h"
#include "game/core/SceneSingleton.h"

class GamePlayPresenter : public Quillfen::DesignPattern::SceneSingleton<GamePlayPresenter> {
 public:

  Engine::Ref<Engine::UiText> attemptText;
  std::vector<Engine::Ref<Engine::TweenTrack>> minerUIAnimations;        // forward: the panel leaves
  std::vector<Engine::Ref<Engine::TweenTrack>> bossFighterUIAnimations;  // forward: the panel comes in
  std::vector<Engine::Ref<Engine::TweenTrack>> bossIntroduction;         // forward: the introduction shows
  bool isShowBossUI = false;
  ENGINE_FIELDS(attemptText, minerUIAnimations, bossFighterUIAnimations, bossIntroduction)

  // Plays every miner-panel animation back (the panel comes in); endAction runs when the first
  // one is back at its start. Then refreshes the attempt text.
  void ShowMinerUI(std::function<void()> endAction = {});
  // Plays every miner-panel animation forward (the panel leaves).
  void HideMinerUI();
  void ShowBossFighterUI();
  void HideBossFighterUI();
  void ShowBossIntro();
  // Plays the introduction back; action runs when the last of its animations is back at its start.
  void HideBossIntro(std::function<void()> action);
  // The saved attempt count: 0 or less hides the text (its node), otherwise "Attempt: N".
  void UpdateAttemptText();
  bool IsShowBossUI() const { return isShowBossUI; }

 private:
  // Plays every animation of the list one way.
  static void PlayAll(const std::vector<Engine::Ref<Engine::TweenTrack>>& animations, bool forward);
  // Runs action once when track is next back at its start (at once without a track); a newer
  // wait on the same list replaces an older one.
  void WhenRewound(Engine::TweenTrack* track, std::function<void()> action, Engine::ListenerId& wait);
  static void Forget(Engine::TweenTrack* track, Engine::ListenerId& wait);

  Engine::ListenerId _minerShown = 0;
  Engine::ListenerId _introHidden = 0;
};

// The accessor of the gameplay display: GamePlayUI::Instance().
using GamePlayUI = GamePlayPresenter;
