// Outcome steps call the other parts through their scene singletons (absent ones log and are
// skipped); the popup waits are routines of this controller, so they end with it.
#include "game/flow/GameFlowController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/GlobalData.h"
#include "game/core/GameFlowKey.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/flow/LevelTimerPresenter.h"
#include "game/flow/LoadingPresenter.h"
#include "game/flow/TutorialAccess.h"
#include "game/flow/WeaponItemManagerAccess.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetManager.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundKeys.h"
#include "game/save/AttemptLocalData.h"
#include "game/save/GameDataLoader.h"
#include "game/ui/GamePlayPresenter.h"
#include "game/ui/MinePopup.h"
#include "game/ui/PopupUI.h"

namespace {
using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::GameFlow::GameFlowKey;
using Handler = void (GameFlowController::*)(const std::any&);

// Carries the game scene from the end of a fight to the start of the next level. The base class
// lets one outcome through to OnWin or OnLose, which close the fight, drop the collected weapon
// items and start a routine for the popups. The next-level topic then builds the level, behind the
// loading transition when there is one, and the reset topic clears the win and lose flags and
// restarts the timer. Until that reset, isNextLevel blocks further next-level requests.
constexpr float kLoadingSeconds = 2;

Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

void PlaySound(std::string_view key) {
  if (SoundController* sound = SoundController::Instance()) sound->PlaySound(std::string(key), 1);
}

void PlayGameplayMusic() {
  if (SoundController* sound = SoundController::Instance()) sound->PlayMusic(std::string(SoundKeys::kGameplayMusic), true);
}

DataLoader::Runtime::LocalData::AttemptLocalData* Attempts() {
  Controller::GameDataLoader* saves = Controller::GameDataLoader::Instance();
  return saves ? saves->AttemptLocalData() : nullptr;
}

// Gives nullptr without a configuration hub, so callers need a fallback: the reward keeps its
// default amount and the timer gets 0.
const DataLoader::Runtime::Level::LevelConfig::LevelConfigData* CurrentLevelConfig() {
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  return config ? config->LevelConfigReader().GetCurrentLevelConfig() : nullptr;
}

// The weapon items collected in the level are forgotten and the weapon bar reset.
void ClearWeaponItems() {
  if (auto* config = DataLoader::Runtime::DataConfigLoader::Instance()) config->ClearDataItem();
  WeaponItemManagerAccess::ResetData();
}

constexpr struct {
  std::string_view topic;
  Handler handler;
} kSubscriptions[] = {
    {GameFlowKey::NextLevel, &GameFlowController::OnNextLevel},
    {GameFlowKey::ResetGame, &GameFlowController::OnResetLevel},
};
}  // namespace

void GameFlowController::OnCreated() {
  // The base call subscribes the outcome and pause topics; without it OnWin and OnLose would not
  // be reached from the bus.
  BaseGameFlow::OnCreated();
  for (const auto& s : kSubscriptions) Bus().AddObserver(s.topic, CallBackObserver(this, s.handler));
}

void GameFlowController::OnDiscarded() {
  BaseGameFlow::OnDiscarded();
  for (const auto& s : kSubscriptions) Bus().RemoveObserver(s.topic, CallBackObserver(this, s.handler));
}

// The list holds exactly one reward even when there is no level configuration.
std::vector<RewardData> GameFlowController::GetLevelReward() const {
  RewardData reward;
  if (const auto* level = CurrentLevelConfig()) reward.amount = level->money;
  return {reward};
}

void GameFlowController::OnWin() {
  Rt().GetLog().Info("Win game ");
  if (auto* attempts = Attempts()) attempts->ResetAttemptCount();
  Bus().Notify(Const::ObserverKey::END_FIGHT_BOSS);
  TutorialAccess::HideTutorial();
  ClearWeaponItems();
  TargetManager::ResetTarget();
  PlaySound(SoundKeys::kWinBoss);
  if (GamePlayPresenter* display = GamePlayPresenter::Instance()) display->HideBossFighterUI();
  // The popups wait in a routine, so OnWin itself returns at once.
  Start(ShowWinPopups());
}

Engine::Routine GameFlowController::ShowWinPopups() {
  co_await Engine::WaitGameSeconds{kMinePopupDelay};
  Engine::Ref<UI::Popup::MinePopup> minePopup;
  if (auto* popups = UI::Presenter::Base::PopupUI::Instance())
    minePopup = popups->ShowPopup<UI::Popup::MinePopup>({}, true, "", {});
  // The delays are both counted from the win: after 0.1 s for the mine popup, the remaining 2.9 s
  // bring the reward popup at 3 s.
  co_await Engine::WaitGameSeconds{kRewardDelay - kMinePopupDelay};
  // The reward popup comes with the rewards; until its type exists it is asked for by its
  // template name, which fails with the popup manager's line while there is no such template.
  if (auto* popups = UI::Presenter::Base::PopupUI::Instance())
    popups->ShowPopup<UI::Presenter::Base::BasePopup>(GetLevelReward(), true, "RewardPopup", {});
  // The mine popup is hidden only after the reward popup was asked for. The reference is tested
  // because the popup may not have been shown, or may have gone during the wait.
  if (minePopup) minePopup->HidePopup({}, false);
}

void GameFlowController::OnLose() {
  if (GenerateMapController* map = GenerateMapController::Instance()) map->ResetCountSubLevelData();
  if (auto* attempts = Attempts()) attempts->AddAttemptCount();
  TutorialAccess::HideTutorial();
  Bus().Notify(Const::ObserverKey::END_FIGHT_BOSS);
  Rt().GetLog().Info("Lose game");
  ClearWeaponItems();
  Engine::Ref<UI::Popup::MinePopup> losePopup;
  if (auto* popups = UI::Presenter::Base::PopupUI::Instance())
    losePopup = popups->ShowPopup<UI::Popup::MinePopup>({}, false, kLosePopup, {});
  // Started even when no popup could be shown, because this routine also clears the lose flag.
  Start(HideLosePopup(losePopup));
  PlaySound(SoundKeys::kLoseBoss);
}

Engine::Routine GameFlowController::HideLosePopup(Engine::Ref<UI::Popup::MinePopup> losePopup) {
  co_await Engine::WaitGameSeconds{kLosePopupSeconds};
  if (losePopup) losePopup->HidePopup({}, false);
  // Opens the gate in TryOutcome again for the next attempt; until this point a further win, lose
  // or draw is ignored.
  Flags()._isLose = false;
}

void GameFlowController::OnNextLevel(const std::any&) {
  // Every soldier leaving the arena announces it; only the first counts.
  if (isNextLevel) return;
  PlayGameplayMusic();
  // Set before the level is built, so an announcement arriving during the transition already finds
  // it true.
  isNextLevel = true;
  // Captures nothing and looks the map controller up when it is called, so no pointer has to stay
  // valid through the transition.
  auto nextLevel = [] {
    if (GenerateMapController* map = GenerateMapController::Instance()) map->NextLevel();
  };
  // Without the transition the next level is still built, only in sight.
  if (LoadingPresenter* loading = LoadingPresenter::Instance()) {
    loading->ShowLoading(kLoadingSeconds, nextLevel);
  } else {
    nextLevel();
  }
  DataLoader::Runtime::GlobalData::ResetParamLog();
  Rt().GetLog().Info(" next level");
}

void GameFlowController::OnResetLevel(const std::any&) {
  PlayGameplayMusic();
  // Accepts the next-level topic again; with the two flags below cleared, the new level can also
  // be won or lost.
  isNextLevel = false;
  Flags()._isWin = false;
  Flags()._isLose = false;
  if (UI::LevelTimerPresenter* timer = UI::LevelTimerPresenter::Instance()) {
    const auto* level = CurrentLevelConfig();
    // A missing level configuration gives a duration of 0 seconds. The new duration is set before
    // the timer is stopped and started.
    timer->Initialize(level ? static_cast<float>(level->time) : 0.0f, 0, 0);
    timer->StopTime();
    timer->StartLevelTimer();
  }
  TargetManager::UnRegisterAllTarget();
}

// TryOutcome has already set the draw flag when this runs.
void GameFlowController::OnDraw() { Rt().GetLog().Warning("GameFlowController: a draw is not handled"); }
void GameFlowController::OnQuit() { Rt().GetLog().Warning("GameFlowController: quitting is not handled"); }
// The base handler restores the time scale and physics step after this call, so nothing needs
// doing here.
void GameFlowController::OnContinue() { Rt().GetLog().Warning("GameFlowController: resuming has nothing of its own"); }
