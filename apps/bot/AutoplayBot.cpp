// The bot's frame: keep the books on money, then tap, buy or drag when the pointer is free.
#include "apps/bot/AutoplayBot.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/input/InputScript.h"
#include "engine/runtime/Runtime.h"
#include "engine/view/View.h"
#include "engine/view/ViewCamera.h"
#include "game/characters/CharaterStateManager.h"
#include "game/characters/HeroManager.h"
#include "game/core/CallBackObserver.h"
#include "game/core/GameFlowKey.h"
#include "game/core/Observer.h"
#include "game/core/ObserverKey.h"
#include "game/core/Singleton.h"
#include "game/economy/PowerUpPresenter.h"
#include "game/map/GenerateMapController.h"
#include "game/map/ResourceStateManager.h"
#include "game/save/GameDataLoader.h"
#include "game/save/LevelRecords.h"
#include "game/save/MoneyLocalData.h"

namespace Bot {

namespace {

using Quillfen::DesignPattern::CallBackObserver;
using Quillfen::DesignPattern::Observer;
using Quillfen::DesignPattern::Singleton;

// Plays by reacting to two sources: topics on the observer bus move `_phase` on, and OnFrame()
// acts only while the phase is Mining. A level runs Mining, BossStandIn, WaitingForLevel and back
// to Mining through StartLevel(), or ends the run in Done. Handlers and frame steps write to
// report.Current(), the last entry, so StartLevel() must have pushed one first. Buy(), Merge() and
// Tap() share one pointer: each gesture moves `_pointerFreeAt` ahead, and no other starts before
// that frame. Balances are read from the save records, not from the topics' data.
Observer& Bus() { return Singleton<Observer>::Instance(); }

constexpr int kTapFrames = 2;    // down, then up in the next frame
constexpr int kDragFrames = 16;  // a quick, deliberate drag
// Merge() passes over miners at this level or above, so two level 7 miners are never dragged
// together.
constexpr int kMaxMinerLevel = 7;

const char* TypeName(DataLoader::Runtime::DataType type) {
  switch (type) {
    case DataLoader::Runtime::DataType::Speed: return "Speed";
    case DataLoader::Runtime::DataType::Miners: return "Miners";
    case DataLoader::Runtime::DataType::Income: return "Income";
    default: return "Other";
  }
}

// A miner the player may pick up: on the field, not arriving, levelling up or already carried.
bool Steady(const CharaterStateManager& miner) {
  if (!miner.GetNode().OnInTree()) return false;
  const ObjectState s = miner.CurrentTypeState();
  return s != ObjectState::Appear && s != ObjectState::Upgrade && s != ObjectState::Drag;
}

}  // namespace

void AutoplayBot::OnCreated() {
  Wants(Engine::TickFrame);
  Bus().AddObserver(Const::ObserverKey::LEVEL_TIME_OUT, CallBackObserver(this, &AutoplayBot::OnTimeOut));
  Bus().AddObserver(Const::ObserverKey::START_FIGHT_BOSS, CallBackObserver(this, &AutoplayBot::OnFightBoss));
  Bus().AddObserver(Const::ObserverKey::END_MAP, CallBackObserver(this, &AutoplayBot::OnEndMap));
  Bus().AddObserver(Quillfen::GameFlow::GameFlowKey::ResetGame, CallBackObserver(this, &AutoplayBot::OnResetGame));
  Bus().AddObserver(Const::ObserverKey::MERGE_MINER_KEY, CallBackObserver(this, &AutoplayBot::OnMerge));
  Bus().AddObserver(Const::ObserverKey::CHANGE_MONEY, CallBackObserver(this, &AutoplayBot::OnMoneyChanged));
  _subscribed = true;
  // The balance at the start is the baseline, not income: starting at 50, a change to 80 books 30
  // as earned.
  _lastMoney = Money();
  report.seed = Rt().GetRng().Seed();
  report.tapsPerSecond = options.tapsPerSecond;
  StartLevel(SavedLevel());
}

// The pairs must mirror those in OnCreated(); a topic left out here would keep a callback to a
// discarded bot on the bus.
void AutoplayBot::OnDiscarded() {
  if (!_subscribed) return;
  Bus().RemoveObserver(Const::ObserverKey::LEVEL_TIME_OUT, CallBackObserver(this, &AutoplayBot::OnTimeOut));
  Bus().RemoveObserver(Const::ObserverKey::START_FIGHT_BOSS, CallBackObserver(this, &AutoplayBot::OnFightBoss));
  Bus().RemoveObserver(Const::ObserverKey::END_MAP, CallBackObserver(this, &AutoplayBot::OnEndMap));
  Bus().RemoveObserver(Quillfen::GameFlow::GameFlowKey::ResetGame, CallBackObserver(this, &AutoplayBot::OnResetGame));
  Bus().RemoveObserver(Const::ObserverKey::MERGE_MINER_KEY, CallBackObserver(this, &AutoplayBot::OnMerge));
  Bus().RemoveObserver(Const::ObserverKey::CHANGE_MONEY, CallBackObserver(this, &AutoplayBot::OnMoneyChanged));
}

// Pushing the entry comes first, since Current() is levels.back() and needs one to exist. Zeroed
// times make the first mining frame take a money sample and look at the upgrades. `_frame`,
// `_pointerFreeAt` and `_lastMoney` run on across levels.
void AutoplayBot::StartLevel(int level) {
  report.levels.push_back(LevelPacing{});
  report.Current().level = level;
  _levelStart = Rt().GetClock().Time();
  _nextDecision = 0;
  _nextMoneySample = 0;
  _tapBudget = 0;
  _phase = Phase::Mining;
}

double AutoplayBot::LevelTime() const { return Rt().GetClock().Time() - _levelStart; }

void AutoplayBot::OnTimeOut(const std::any&) {
  ++report.timeOutTopics;
  // Every topic is counted, but only the first in a mining phase closes it, so a repeat cannot
  // overwrite the time or the block counts.
  if (_phase != Phase::Mining) return;
  LevelPacing& level = report.Current();
  level.timeOut = LevelTime();
  level.held = Money();
  CountBlocks(level.blocksLeft, level.blocksInMap);
  _phase = Phase::BossStandIn;
}

void AutoplayBot::OnFightBoss(const std::any&) {
  ++report.fightBossTopics;
  if (_phase != Phase::BossStandIn) return;
  // The level just mined is already in the list, so with options.levels = 1 the first boss call
  // ends the run and no next level is announced.
  if (static_cast<int>(report.levels.size()) >= options.levels) {
    _phase = Phase::Done;
    return;
  }
  // the boss is not built yet: announce it beaten, and the soldiers' leaving a little later
  Bus().Notify(Const::ObserverKey::END_LEVEL, std::any(true));
  // Game-clock seconds: a fight called at 70.0 lets OnFrame() announce the next level on the first
  // frame at 73.5 or later.
  _bossStandInAt = Rt().GetClock().Time() + 3.5;
  _phase = Phase::WaitingForLevel;
}

void AutoplayBot::OnEndMap(const std::any&) {
  if (_phase == Phase::Mining) report.Current().mapsCleared.push_back(LevelTime());
}

void AutoplayBot::OnResetGame(const std::any&) {
  // StartLevel() sets the phase back to Mining, so a second reset adds no second entry. The level
  // number is whatever the save holds at this moment.
  if (_phase == Phase::WaitingForLevel) StartLevel(SavedLevel());
}

void AutoplayBot::OnMerge(const std::any&) {
  if (_phase == Phase::Mining) report.Current().merges.push_back(LevelTime());
}

void AutoplayBot::OnFrame(float dt) {
  ++_frame;
  if (_phase == Phase::WaitingForLevel && _bossStandInAt >= 0 && Rt().GetClock().Time() >= _bossStandInAt) {
    // Cleared before the topic goes out, so NextLevel is sent once even though the phase stays
    // WaitingForLevel until ResetGame arrives.
    _bossStandInAt = -1;
    Bus().Notify(Quillfen::GameFlow::GameFlowKey::NextLevel);
  }
  if (_phase != Phase::Mining) return;
  // Runs before the pointer check, so a purchase is noted even while a gesture is still under way.
  ConfirmPurchase();
  const double t = LevelTime();
  if (t >= _nextMoneySample) {
    report.Current().money.emplace_back(t, Money());
    // Steps from the planned time, not from t, so samples stay near 0, 10, 20 and do not drift
    // with the frame length.
    _nextMoneySample += options.moneyEvery;
  }
  // Taps are saved up as fractions: 3 a second at 1/60 s a frame adds 0.05, so a whole tap takes
  // about 20 frames. The cap of 2 keeps a long wait from turning into a burst.
  _tapBudget = std::min(2.0, _tapBudget + dt * (t < options.lateAfter ? options.tapsPerSecond : options.lateTapsPerSecond));
  if (_frame < _pointerFreeAt) return;
  if (t >= _nextDecision) {
    _nextDecision = t + options.decideEvery;
    if (options.buy) Buy();
    // Buy() may just have pressed a button; a drag or tap now would overlap that press.
    if (_frame < _pointerFreeAt) return;
    if (options.merge && Merge()) return;
  }
  Tap(dt);
}

void AutoplayBot::OnMoneyChanged(const std::any&) {
  // every save of the balance is one payment or one charge
  const int64_t money = Money();
  // a level's books close when its boss fight is called: pickups still in the air at the
  // time-out pay into that level
  if (_lastMoney && _phase != Phase::WaitingForLevel) {
    LevelPacing& level = report.Current();
    if (money > *_lastMoney) level.earned += money - *_lastMoney;
    if (money < *_lastMoney) level.spent += *_lastMoney - money;
    level.held = money;
  }
  // Updated even while waiting for a level, so changes between levels are not booked to the next
  // one: 100 to 140 while waiting, then 150, earns the new level 10.
  _lastMoney = money;
}

void AutoplayBot::ConfirmPurchase() {
  if (!_pending) return;
  const int64_t money = Money();
  PowerUpPresenter* button = _pending->button.Get();
  if (!button) {
    _pending.reset();
    return;
  }
  // The button itself shows the result: after step 4 is bought it offers another level, or has no
  // next step if that was the last.
  if (button->nextPowerUpData.level != _pending->offeredLevel || !button->HasNextStep()) {
    report.Current().purchases.push_back(
        Purchase{LevelTime(), TypeName(button->type), _pending->offeredLevel, _pending->price, money});
    _pending.reset();
  } else if (_frame > _pending->pressedAt + 10) {
    _pending.reset();  // the press bought nothing (refused): look again at the next decision
  }
}

void AutoplayBot::Buy() {
  if (_pending) return;
  // the panel's buttons, looked up again only when one has gone
  if (_buttons.empty() || std::any_of(_buttons.begin(), _buttons.end(), [](const auto& b) { return !b; })) {
    std::vector<PowerUpPresenter*> found;
    Rt().FindAll(found);
    _buttons.assign(found.begin(), found.end());
  }
  PowerUpPresenter* cheapest = nullptr;
  const int64_t money = Money();
  for (const auto& ref : _buttons) {
    PowerUpPresenter* b = ref.Get();
    // The reference needs no null check, as the list was just rebuilt if one had gone.
    if (!b->GetNode().OnInTree() || !b->HasNextStep() || !b->btnCLick || !b->btnCLick->Interactable()) continue;
    if (b->Price() > money) continue;
    // Strictly cheaper, so at equal prices the button found first wins.
    if (!cheapest || b->Price() < cheapest->Price()) cheapest = b;
  }
  if (!cheapest) return;
  // The offer is noted before the press can change it. If PressButton() returns false the pointer
  // stays free, and the note lapses in ConfirmPurchase().
  _pending = PendingPurchase{Engine::Ref<PowerUpPresenter>(cheapest), cheapest->nextPowerUpData.level,
                                    cheapest->Price(), _frame};
  if (Engine::PressButton(cheapest->btnCLick->GetNode())) _pointerFreeAt = _frame + kTapFrames;
}

bool AutoplayBot::Merge() {
  auto* crew = HeroManager::Instance();
  if (!crew) return false;
  // idle miners are the ones to carry: they are not mining
  std::vector<CharaterStateManager*> miners = crew->IdleMiners();
  const auto active = crew->ActiveMiners();
  miners.insert(miners.end(), active.begin(), active.end());
  std::map<int, std::vector<CharaterStateManager*>> byLevel;
  for (auto* m : miners)
    if (Steady(*m) && m->GetCharacterLevel() < kMaxMinerLevel) byLevel[m->GetCharacterLevel()].push_back(m);
  // The map is sorted, so the lowest level with a pair goes first. Idle miners were listed first,
  // so `same[0]`, the one carried, is idle whenever that level has an idle one.
  for (auto& [level, same] : byLevel) {
    if (same.size() < 2) continue;
    const auto from = ScreenOf(same[0]->GetNode().Position() + Engine::Vec3{0, 0.5f, 0});
    const auto to = ScreenOf(same[1]->GetNode().Position() + Engine::Vec3{0, 0.5f, 0});
    // A pair with an end off screen is skipped and the next level tried.
    if (!from || !to) continue;
    Engine::DragScreen(Rt(), *from, *to, kDragFrames);
    _pointerFreeAt = _frame + kDragFrames + 3;
    return true;
  }
  return false;
}

void AutoplayBot::Tap(float) {
  if (_tapBudget < 1) return;
  auto* map = GenerateMapController::Instance();
  if (!map) return;
  // the front block: nearest the camera, then leftmost, among those that can still break
  const Engine::Node* best = nullptr;
  Engine::Vec3 b;
  for (const auto& ref : map->cubeInMap) {
    const Engine::Node* node = ref.Get();
    if (!node || !node->OnInTree()) continue;
    const Engine::Vec3 p = node->Position();
    // Larger z wins; within 0.01 the higher y, and only then the smaller x. With b at (0, 1, 5), a
    // p at (1, 2, 5.005) ties on z and wins on y.
    if (best && !(p.z > b.z + 0.01f || (std::abs(p.z - b.z) <= 0.01f && (p.y > b.y + 0.01f || (std::abs(p.y - b.y) <= 0.01f && p.x < b.x)))))
      continue;
    const auto* block = node->Get<ResourceStateMachine::ResourceStateManager>();
    if (!block || !block->CanTakeDamage()) continue;
    // Set only after the damage check, so a block that cannot be hurt never hides one that can.
    best = node;
    b = p;
  }
  if (!best) return;
  const auto at = ScreenOf(best->Position() + Engine::Vec3{0, 0.45f, 0});  // its top face
  // An off-screen target costs no tap budget, and no other block is tried in this frame.
  if (!at) return;
  Engine::TapScreen(Rt(), *at);
  _tapBudget -= 1;
  _pointerFreeAt = _frame + kTapFrames;
  ++report.Current().taps;
}

std::optional<Engine::Vec2> AutoplayBot::ScreenOf(const Engine::Vec3& world) const {
  auto& rt = const_cast<AutoplayBot*>(this)->Rt();
  const Engine::ViewCamera* camera = Engine::View::Of(rt).MainCamera();
  if (!camera) return std::nullopt;
  const Engine::Vec3 s = camera->WorldToScreen(world);
  const Engine::Vec2 screen = Engine::View::Of(rt).ScreenSize();
  // Points behind the camera or outside the screen give no position; points right on the edge
  // still count.
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > screen.x || s.y > screen.y) return std::nullopt;
  return Engine::Vec2{s.x, s.y};
}

int64_t AutoplayBot::Money() const {
  auto* records = Controller::GameDataLoader::Instance();
  return records && records->MoneyLocalData() ? records->MoneyLocalData()->GetMoney() : 0;
}

int AutoplayBot::SavedLevel() const {
  auto* records = Controller::GameDataLoader::Instance();
  return records && records->LevelSaveData() ? records->LevelSaveData()->GetCurrentLevel() : 1;
}

// Both counts are 0 without a map, and a reference whose block has gone adds to neither.
void AutoplayBot::CountBlocks(int& left, int& inMap) const {
  left = inMap = 0;
  auto* map = GenerateMapController::Instance();
  if (!map) return;
  for (const auto& ref : map->cubeInMap) {
    if (!ref) continue;
    ++inMap;
    left += ref->OnSelf();
  }
}

}  // namespace Bot
