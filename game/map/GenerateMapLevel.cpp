// Map builder's level life: the fly-in and fly-out as timed routines driving tweened falls and
// rises, neighbours reached through their scene singletons, reports through LevelAnalytics.
#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"
#include "game/characters/HeroManager.h"
#include "game/config/DataConfigLoader.h"
#include "game/config/GlobalData.h"
#include "game/core/GameFlowKey.h"
#include "game/core/ObjectPool.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/flow/LevelTimerPresenter.h"
#include "game/flow/LoadingPresenter.h"
#include "game/flow/TutorialAccess.h"
#include "game/map/BossTimePresenterAccess.h"
#include "game/map/GenerateEnvironmentController.h"
#include "game/map/GenerateMapController.h"
#include "game/map/TargetManager.h"
#include "game/map/UIGamePresenterAccess.h"
#include "game/presentation/CameraCinematic.h"
#include "game/presentation/MoveFollowCamera.h"
#include "game/presentation/SoundController.h"
#include "game/presentation/SoundKeys.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"
#include "game/save/MinerInformationLocalData.h"
#include "game/save/SoliderRecords.h"
#include "game/ui/GamePlayPresenter.h"
#include "game/ui/PopupUI.h"

namespace {

using DataLoader::Runtime::GlobalData;

// All falls share this length, so grid targets land in the order they were started; FlyIn relies
// on that when it treats the last target's landing as the end of the whole fly-in.
constexpr float kFallSeconds = 1.5f;
constexpr float kRiseSeconds = 1;
constexpr float kCameraSeconds = 1;
constexpr float kLoadingHideSeconds = 2;
constexpr float kBossTime = 60;
// Tested against the sub-level number in NextMapCompleted, so sub-levels 3, 6, 9 and so on
// qualify, except in level 1.
constexpr int kInterstitialEvery = 3;
constexpr int kBossCollectionLevel = 2;
constexpr float kResultDesignValue = 2;
constexpr const char* kPickaxeUnlockPopup = "PickaxeUnlockPopup";

Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

// The advertising manager comes with the advertisements; until then it is an absent scene singleton.
void ShowInterstitial(std::string_view /*placement*/) { Engine::CurrentLog().Error("AdsManager == null"); }

// A number written as text for a user property: shortest form, no separators.
std::string AsText(double value) { return fmt::format("{}", value); }

}  // namespace

// ------------------------------------------------------------------------------- start-up

void GenerateMapController::OnFirstFrame() {
  if (runLevel) StartUp();
}

// _subscribed is set only by StartUp, so a controller with runLevel off has no handlers to take
// off the bus.
void GenerateMapController::OnDiscarded() {
  if (!_subscribed) return;
  Bus().RemoveObserver(Const::ObserverKey::CHANGE_MAP_STATE_KEY, {this, &GenerateMapController::SaveMap});
  Bus().RemoveObserver(Const::ObserverKey::END_LEVEL, {this, &GenerateMapController::EndGame});
  _subscribed = false;
}

void GenerateMapController::OnAppEvent(Engine::AppEvent event) {
  if (event == Engine::AppEvent::Quit && runLevel) QuitReport();
}

// Order matters here: the grid must be built before FlyInMap, which takes its targets from girdMap
// when it is given no list. Without config or saves no grid is built; the fly-in then has nothing
// to land and StartUpCompleted runs at once.
void GenerateMapController::StartUp() {
  // the target frame rate of 60 is the runtime's own pacing: the loops run at 60 frames a second
  Bus().AddObserver(Const::ObserverKey::CHANGE_MAP_STATE_KEY, {this, &GenerateMapController::SaveMap});
  Bus().AddObserver(Const::ObserverKey::END_LEVEL, {this, &GenerateMapController::EndGame});
  _subscribed = true;

  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  auto* saves = Controller::GameDataLoader::Instance();
  if (config && saves) {
    const auto level = saves->LevelSaveData()->GetData();
    if (auto map = config->GetMapData(level.level, level.subLevel)) {
      GenerateGirdMap(*map, startPoint);
    } else {
      Rt().GetLog().Error(fmt::format("GenerateMapController: no map for level {} sub-level {}; the level starts empty",
                                      level.level, level.subLevel));
    }
  }
  GenerateGirdBackground();
  if (auto* gamePlay = GamePlayPresenter::Instance()) gamePlay->HideMinerUI();
  // The completion runs seconds later in the usual case, so it holds a Ref that tests false once
  // the controller is gone, not a bare this.
  Engine::Ref<GenerateMapController> self(this);
  FlyInMap(std::nullopt, [self] {
    if (self) self->StartUpCompleted();
  });
  // The camera's distance from the front row's resting z, kept so that NextMap can restore the
  // same framing for each later map. With the camera at z 12 and startPoint.z 0 it is 12.
  if (auto* camera = MoveFollowCamera::Instance()) offsetCamera = camera->CameraNode().Position().z - startPoint.z;
}

// Runs when the first map has landed. With no level config the timer and the level-start report
// are skipped, while the crew and the tutorial hint still start.
void GenerateMapController::StartUpCompleted() {
  if (auto* crew = HeroManager::Instance()) crew->Initialize();
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  const auto* levelConfig = config ? config->LevelConfigReader().GetCurrentLevelConfig() : nullptr;
  if (auto* timer = UI::LevelTimerPresenter::Instance(); timer && levelConfig) {
    timer->Initialize(static_cast<float>(levelConfig->time), 0, 0);
    timer->StopTime();
    timer->StartLevelTimer();
  }
  // Zeroed before LevelStartReport, which starts the counter, so the first level's play time
  // counts from the landing and not from the loading.
  GlobalData::timeSpentPlay = 0;
  if (levelConfig) LevelStartReport(levelConfig->level);
  TutorialAccess::ShowTapToCube();
}

// --------------------------------------------------------------------------------- reports

void GenerateMapController::StartTimeLevel() {
  // PlayTime loops without end, so a nonzero id means the counter is running. LevelStartReport and
  // EndGame can both call this without a second being counted twice.
  if (_playTime != 0) return;
  _playTime = Start(PlayTime());
}

Engine::Routine GenerateMapController::PlayTime() {
  for (;;) {
    // The second is added after the wait, so only whole seconds count: 3.7 game seconds give 3.
    co_await Engine::WaitGameSeconds{1};
    GlobalData::timeSpentPlay += 1;
  }
}

void GenerateMapController::LevelStartReport(int level) {
  StartTimeLevel();
  _analytics.Event(EventAnalytics::LEVEL_START, {{"level", int64_t{level}}});
  _analytics.DesignEvent(EventAnalytics::LEVEL_START, static_cast<float>(level));
}

void GenerateMapController::EndGame(const std::any& data) {
  StartTimeLevel();
  // The pointer form of any_cast gives null for an empty value or any type other than bool, even
  // an int of 1. Such an event is logged and leaves the level without a result: no report, no
  // "Win" or "Lose".
  const bool* beaten = std::any_cast<bool>(&data);
  if (!beaten) {
    Rt().GetLog().Error("GenerateMapController: \"EndLevel\" expects a boolean (true when the boss was beaten)");
    return;
  }
  auto* saves = Controller::GameDataLoader::Instance();
  // Level 0 in a report means that there was no save loader to ask.
  const int level = saves ? saves->LevelSaveData()->GetCurrentLevel() : 0;
  const std::vector<Engine::AnalyticsParam> params = {{"level", int64_t{level}}, {"time", GlobalData::timeSpentPlay}};
  std::string_view eventName;
  std::string_view topic;
  if (*beaten) {
    _analytics.UserProperty("total_spent_speed", AsText(GlobalData::totalSpentSpeed));
    eventName = EventAnalytics::LEVEL_WIN;
    topic = Quillfen::GameFlow::GameFlowKey::Win;
  } else {
    _analytics.UserProperty("total_spent_miner", AsText(GlobalData::totalSpentMinerInLevel));
    _analytics.UserProperty("total_spent_income", AsText(GlobalData::totalSpentInCome));
    eventName = EventAnalytics::LEVEL_LOSE;
    topic = Quillfen::GameFlow::GameFlowKey::Lose;
  }
  // The event name carries the level, so level 7 ends in "_7"; the design event keeps the plain
  // name and has the level in its parameters only.
  _analytics.Event(fmt::format("{}_{}", eventName, level), params);
  _analytics.DesignEvent(eventName, kResultDesignValue, params);
  // Published after the report has been handed over, so nothing the listeners change can alter the
  // figures sent.
  Bus().Notify(topic);
}

void GenerateMapController::QuitReport() {
  Engine::CaughtFailure caught;
  // The whole report is one guarded step: a failure part way leaves the entries already sent as
  // they are and skips the rest, and quitting goes on.
  const bool sent = Engine::TryRun(
      [this] {
        auto* saves = Controller::GameDataLoader::Instance();
        const int level = saves ? saves->LevelSaveData()->GetCurrentLevel() : 0;
        _analytics.Event(EventAnalytics::LEVEL_QUIT, {{"level", int64_t{level}}, {"time", GlobalData::timeSpentPlay}});
        const int highest = saves ? saves->MinerInformationLocalData()->GetData().GetLevelMaxMiner() : 0;
        _analytics.UserProperty("miner_highest_level", AsText(highest));
        _analytics.UserProperty("total_tap_level", AsText(GlobalData::totalTapCubeInLevel));
        _analytics.DesignEvent(EventAnalytics::LEVEL_QUIT, static_cast<float>(level));
      },
      &caught);
  if (!sent) Rt().GetLog().Error("GenerateMapController: the quit report failed: " + caught.message);
}

// ------------------------------------------------------------------------- fly-in, fly-out

std::vector<Engine::Ref<Engine::Node>> GenerateMapController::Alive(const std::vector<Engine::Ref<Engine::Node>>& targets) {
  // Gives the fly routines a list of their own, because girdMap can change while they wait between
  // targets. Empty refs and nodes already on their way out are dropped.
  std::vector<Engine::Ref<Engine::Node>> alive;
  for (const auto& target : targets)
    if (target && !target->Retiring()) alive.push_back(target);
  return alive;
}

void GenerateMapController::FlyInMap(std::optional<std::vector<Engine::Ref<Engine::Node>>> targets, Completion completion) {
  if (_flyingIn) {
    Rt().GetLog().Warning("GenerateMapController: a fly-in started while another ran; the earlier one is dropped");
    // The earlier completion will not run. Whoever starts a fly-in over a running one takes over
    // whatever that completion was to do.
    CancelFlyIn();
  }
  if (auto* environment = generateEnvironment.Get()) environment->SetMountainPosition(false);
  auto flying = Alive(targets ? *targets : girdMap);
  _flyingIn = true;
  // Taken after any cancel, so it differs from every earlier one: if token 4 was running, the
  // cancel makes it 5 and this fly-in gets 6, and a late landing that still holds 4 is ignored.
  const uint64_t token = ++_flyInToken;
  if (flying.empty()) {  // nothing to land: the level must still go on
    FlyInEnded(completion);
    return;
  }
  // The list and the completion are moved into by-value parameters, which live in the routine's
  // own frame and so outlast this call.
  _flyIn = Start(FlyIn(std::move(flying), std::move(completion), token));
}

Engine::Routine GenerateMapController::FlyIn(std::vector<Engine::Ref<Engine::Node>> targets, Completion completion,
                                              uint64_t token) {
  auto& tweens = Engine::Tweens::Of(Rt());
  Engine::Ref<GenerateMapController> self(this);
  // Needs a non-empty list, as size() - 1 would wrap around on an empty one; FlyInMap returns
  // before starting the routine in that case.
  const size_t last = targets.size() - 1;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i]) {  // gone while the earlier ones flew in
      // The end of the fly-in hangs on the last target. If that one is gone, the end steps must
      // run here, or _flyingIn would stay true and the completion would never come.
      if (i == last) FlyInEnded(completion);
      continue;
    }
    targets[i]->SetOn(true);
    // For small values sin(x) is almost x, so at 60 frames a second the wait is about 0.0167 s:
    // the targets start roughly a frame apart and fall as a wave, not as one slab.
    co_await Engine::WaitGameSeconds{std::sin(static_cast<double>(Rt().GetClock().Dt()))};
    // Looked up again because the node may have been discarded during the wait.
    Engine::Node* target = targets[i].Get();
    if (!target) {
      if (i == last) FlyInEnded(completion);
      continue;
    }
    auto fall = tweens.MoveAxis(*target, Engine::Axis::Y, startPoint.y, kFallSeconds, Engine::Space::Local);
    fall.Ease(Engine::Ease::OutBounce).Owner(*this);
    if (i == last) {
      fall.OnDone([self, completion, token] {
        // The token decides whether this landing still counts; after CancelFlyIn or a newer fly-in
        // it does nothing.
        if (self && self->_flyInToken == token) self->FlyInEnded(completion);
      });
    } else if (i % 2 == 0) {
      // Every second landing makes the sound, and the last target ends the fly-in instead: with 5
      // targets, numbers 0 and 2 sound and number 4 does not.
      fall.OnDone([] {
        if (auto* sound = SoundController::Instance()) sound->PlaySound(std::string(SoundKeys::kSpawnCube), 1);
      });
    }
  }
  // Only the launching is over; falls may still be in the air. _flyingIn, not this id, tells
  // whether the fly-in has ended.
  _flyIn = 0;
}

// The flag is cleared before the completion runs, so a completion that starts another fly-in is
// not taken for an overlap.
void GenerateMapController::FlyInEnded(const Completion& completion) {
  _flyingIn = false;
  if (auto* gamePlay = GamePlayPresenter::Instance()) gamePlay->ShowMinerUI();
  BossTimePresenterAccess::Initialize(kBossTime, 0, kBossTime);
  if (completion) completion();
}

void GenerateMapController::CancelFlyIn() {
  // Stops further launches only. Falls already launched are not touched here, which is why the
  // token has to move on as well.
  Stop(_flyIn);
  _flyIn = 0;
  ++_flyInToken;  // the last fall's landing, if it comes, finds a newer token
  _flyingIn = false;
}

void GenerateMapController::FlyOutMap(Completion completion) {
  // the boss may be called while the next map flies in: that fly-in and its completion end here
  if (_flyingIn) CancelFlyIn();
  // A fly-out that is still running gives way to this one: its routine stops, and the new token
  // silences the rises it had launched, along with its completion.
  Stop(_flyOut);
  const uint64_t token = ++_flyOutToken;
  auto flying = Alive(girdMap);
  if (flying.empty()) {
    // Cleared explicitly because a fly-out stopped just above may have left it true.
    _flyingOut = false;
    if (completion) completion();
    return;
  }
  _flyingOut = true;
  _flyOut = Start(FlyOut(std::move(flying), std::move(completion), token));
}

Engine::Routine GenerateMapController::FlyOut(std::vector<Engine::Ref<Engine::Node>> targets, Completion completion,
                                               uint64_t token) {
  auto& tweens = Engine::Tweens::Of(Rt());
  Engine::Ref<GenerateMapController> self(this);
  const size_t last = targets.size() - 1;
  // Ends the fly-out when the last target vanished and no rise is left to do it; for other targets
  // it does nothing. The reference to completion stays valid across the waits, since both live in
  // the routine's frame.
  auto gone = [this, &completion](size_t i, size_t lastIndex) {
    if (i != lastIndex) return;
    _flyingOut = false;
    if (completion) completion();
  };
  for (size_t i = 0; i < targets.size(); ++i) {
    Engine::Ref<Engine::Node> target = targets[i];
    if (!target) {  // gone while the earlier ones flew out
      gone(i, last);
      continue;
    }
    tweens.CancelOn(*target);  // the fall stops where it is; the rise starts from there
    co_await Engine::WaitGameSeconds{std::sin(static_cast<double>(Rt().GetClock().Dt()))};
    if (!target) {
      gone(i, last);
      continue;
    }
    // Read after the wait, so the rise starts from where the target is now. Only y changes: with
    // offsetY 50, a target at (2, 0, -3) goes to (2, 50, -3).
    const Engine::Vec3 from = target->LocalPosition();
    auto rise = tweens.Move(*target, {from.x, offsetY, from.z}, kRiseSeconds, Engine::Space::Local);
    rise.Ease(Engine::Ease::InBounce).Owner(*this);
    const bool isLast = i == last;
    rise.OnDone([self, target, completion, token, isLast] {
      // Rises of a superseded fly-out stop here, so they neither end the newer one early nor
      // switch its targets off.
      if (!self || self->_flyOutToken != token) return;
      if (isLast) {
        self->_flyingOut = false;
        if (completion) completion();
      }
      // Tested after the completion, which may have discarded the very target that carried it.
      if (target) target->SetOn(false);
    });
  }
  _flyOut = 0;
}

// ------------------------------------------------------------------------ next map and level

void GenerateMapController::SaveMap(const std::any& /*data*/) {
  // The camera step reads the current rows, so it comes before NextMap resets them.
  CheckCameraMove();
  // the block's own switch: a fly-out switches the grid targets off, not the blocks on them
  for (const auto& block : cubeInMap)
    if (block && block->OnSelf()) return;
  // Reached when each block is gone or switched off, which also holds for an empty list. Listeners
  // are told before NextMap clears the old map.
  Bus().Notify(Const::ObserverKey::END_MAP);
  NextMap();
}

DataLoader::Runtime::Level::MapData GenerateMapController::NextMap() {
  ResetMapData();
  // pickups still flying or resting carry money and resources: the pool lets them finish
  if (auto* pool = PoolingObject::Runtime::ObjectPool::Instance()) pool->ClearOldObject();
  // Held until NextMapCompleted, so building and flying in the next map cost the player no level
  // time.
  if (auto* timer = UI::LevelTimerPresenter::Instance()) timer->OnPauseTime();

  DataLoader::Runtime::Level::MapData built;
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  auto* saves = Controller::GameDataLoader::Instance();
  if (config && saves) {
    auto* record = saves->LevelSaveData();
    auto level = record->GetData();
    ++level.subLevel;
    // Saved before the map is looked up, so a restart resumes at the new sub-level through
    // StartUp. The step is kept even when no map is found.
    record->Save(level);
    if (auto map = config->GetMapData(level.level, level.subLevel)) {
      built = *map;
      // Depth runs towards smaller z: a lastPos.z of -9 anchors the new front row at -10. x and y
      // come from startPoint, which keeps successive maps in line.
      GenerateGirdMap(built, {startPoint.x, startPoint.y, lastPos.z - 1});
    } else {
      Rt().GetLog().Error(fmt::format("GenerateMapController: no map for level {} sub-level {}; nothing to fly in",
                                      level.level, level.subLevel));
    }
  }
  // the rows are still in the order first met: the first one is the new map's front row
  if (!rowTargets.empty()) {
    if (auto* camera = MoveFollowCamera::Instance()) {
      const float k = rowTargets.front().first;
      const float c = camera->CameraNode().Position().z;
      // The wanted camera z is k + offsetCamera + 1; taking off c turns it into a distance from
      // the present place. With offsetCamera 12, k -10 and c 4 the move is -1, which brings the
      // camera from 4 to 3.
      camera->MoveCameraOffset({0, 0, offsetCamera + k - c + 1}, kCameraSeconds);
    }
  }
  Engine::Ref<GenerateMapController> self(this);
  FlyInMap(std::nullopt, [self] {
    if (self) self->NextMapCompleted();
  });
  return built;
}

void GenerateMapController::NextMapCompleted() {
  auto* saves = Controller::GameDataLoader::Instance();
  if (saves) {
    const auto level = saves->LevelSaveData()->GetData();
    // The record already holds the new sub-level: level 2 sub-level 3 qualifies, level 2 sub-level
    // 4 and level 1 sub-level 3 do not.
    if (level.subLevel % kInterstitialEvery == 0 && level.level != 1) {
      // an advertisement that fails must not hold the map up
      Engine::Guarded("GenerateMapController: interstitial", [] { ShowInterstitial(""); });
    }
  }
  // Emptied before the crew moves on, so targets registered up to now are gone when the miners are
  // sent to the new map.
  TargetManager::UnRegisterAllTarget();
  if (auto* crew = HeroManager::Instance()) crew->MoveActiveMiner();
  if (auto* timer = UI::LevelTimerPresenter::Instance()) timer->OnContinueTime();
}

void GenerateMapController::NextLevel() {
  countBonusItemLevel = 0;
  // NextMap builds behind lastPos, so it must not carry the depth of the finished level into the
  // new one.
  lastPos = {};
  if (auto* crew = HeroManager::Instance()) crew->ResetActiveMinerPos();
  Engine::Ref<GenerateMapController> self(this);
  // Shared by both branches below: the cinematic camera gets it as a callback, and without one it
  // runs straight away.
  auto resetView = [self] {
    if (!self) return;
    if (auto* camera = MoveFollowCamera::Instance()) camera->ResetCamera();
    if (auto* environment = self->generateEnvironment.Get()) environment->Initialize();
  };
  if (auto* cinematic = GetCameraCinematic()) {
    cinematic->EndEffect(resetView);
  } else {
    resetView();
  }

  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  auto* saves = Controller::GameDataLoader::Instance();
  int newLevel = 0;
  if (saves) {
    saves->SoliderLocalData()->Reset();
    auto* record = saves->LevelSaveData();
    auto level = record->GetData();
    ++level.level;
    level.subLevel = 1;
    record->Save(level);
    // Stays 0 without a save loader, and that value then skips the boss collection, the start
    // report and the map build below.
    newLevel = level.level;
  }
  if (newLevel == kBossCollectionLevel) UIGamePresenterAccess::ShowBossCollection();
  if (newLevel > 0) LevelStartReport(newLevel);

  auto map = config && newLevel > 0 ? config->GetMapData(newLevel, 1) : nullptr;
  // The old grid has to be gone before GenerateGirdMap runs, because discarding the children
  // afterwards would take the new grid with it.
  ResetMapData();
  GetNode().DiscardChildren();  // grid targets and background tiles; what is built next stays
  if (map) {
    GenerateGirdMap(*map, startPoint);
  } else if (config && newLevel > 0) {
    Rt().GetLog().Error(fmt::format("GenerateMapController: no map for level {} sub-level 1; the level starts empty", newLevel));
  }
  GenerateGirdBackground();

  // Wrapped so that it can wait for the loading screen; otherwise the blocks would fall while
  // still hidden behind it.
  auto flyIn = [self] {
    if (!self) return;
    self->FlyInMap(std::nullopt, [self] {
      if (self) self->NextLevelCompleted();
    });
  };
  if (auto* loading = LoadingPresenter::Instance()) {
    loading->HideLoading(kLoadingHideSeconds, flyIn);
  } else {
    flyIn();  // no loading screen to wait for
  }
}

void GenerateMapController::NextLevelCompleted() {
  // Published before the crew is set up, so what listeners reset does not undo the new crew.
  Bus().Notify(Quillfen::GameFlow::GameFlowKey::ResetGame);
  if (auto* crew = HeroManager::Instance()) crew->Initialize();
  auto* saves = Controller::GameDataLoader::Instance();
  if (saves) ShowPickaxeUnlock(saves->LevelSaveData()->GetCurrentLevel());
}

void GenerateMapController::ShowPickaxeUnlock(int level) {
  auto* config = DataLoader::Runtime::DataConfigLoader::Instance();
  if (!config) return;
  for (const auto& entry : config->PickaxeShopReader().PickaxeShopData()) {
    // levelUnlock is a double and an int converts to it exactly, so 5 matches 5.0 while 5.5
    // matches no level.
    if (entry.levelUnlock != static_cast<double>(level)) continue;
    if (auto* popups = UI::Presenter::Base::PopupUI::Instance()) {
      // play stands still while the popup is open; the popup sets the time scale back when hidden
      Engine::Ref<GenerateMapController> self(this);
      // std::any keeps a copy of the entry, so the popup does not depend on the config's own list.
      popups->ShowPopup<UI::Presenter::Base::BasePopup>(std::any(entry), true, kPickaxeUnlockPopup, [self] {
        if (self) self->Rt().GetClock().SetTimeScale(0);
      });
    }
    // The first matching entry ends the search, so one level opens at most one popup.
    return;
  }
}
