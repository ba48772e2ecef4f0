// Subscribes the outcome and pause topics at creation and removes them at destruction; the
// flags are one process-wide record, cleared by the process reset.
#include "game/flow/BaseGameFlow.h"

#include "engine/core/ProcessState.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameFlowKey.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"

namespace Quillfen::GameFlow {

namespace {
using DesignPattern::CallBackObserver;
using Handler = void (BaseGameFlow::*)(const std::any&);

// Turns the outcome, quit and pause topics into calls of a derived flow's virtual methods. Win,
// lose and draw pass through one gate, TryOutcome, which lets the first through and drops later
// ones while its flag stands. The flags belong to the process, not to the object, so discarding a
// flow clears the outcomes for the next one. A derived class that overrides OnCreated or
// OnDiscarded must call the base version, or the topics are not connected or released.
Quillfen::DesignPattern::Observer& Bus() {
  return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance();
}

struct Subscription {
  std::string_view topic;
  Handler handler;
};

// In subscription order.
constexpr Subscription kSubscriptions[] = {
    {GameFlowKey::QuitGame, &BaseGameFlow::OnQuit}, {GameFlowKey::Win, &BaseGameFlow::OnWin},
    {GameFlowKey::Draw, &BaseGameFlow::OnDraw},     {GameFlowKey::Lose, &BaseGameFlow::OnLose},
    {GameFlowKey::OnPause, &BaseGameFlow::OnPause}, {GameFlowKey::OnContinue, &BaseGameFlow::OnContinue},
};
}  // namespace

BaseGameFlow::OutcomeFlags& BaseGameFlow::Flags() {
  static OutcomeFlags flags;
  // The initializer of a static local runs once, so the reset callback is registered on the first
  // call and not again.
  static const bool registered = [] {
    Engine::ProcessState::OnReset("BaseGameFlow", [] { flags = OutcomeFlags{}; });
    return true;
  }();
  (void)registered;
  return flags;
}

void BaseGameFlow::OnCreated() {
  // Time may still stand at scale 0 from an earlier pause when a new flow is created.
  Rt().GetClock().SetTimeScale(1);
  for (const auto& s : kSubscriptions) Bus().AddObserver(s.topic, CallBackObserver(this, s.handler));
}

void BaseGameFlow::OnDiscarded() {
  OutcomeFlags& flags = Flags();
  flags._isLose = false;
  flags._isDraw = false;
  flags._isWin = false;
  for (const auto& s : kSubscriptions) Bus().RemoveObserver(s.topic, CallBackObserver(this, s.handler));
}

// ResetGame runs before the test, so even an ignored outcome clears the pause flag. The flag is
// set before outcome() is called, so a second outcome raised from inside it is dropped: after a
// win, a lose topic finds _isWin set and returns.
template <class Outcome>
void BaseGameFlow::TryOutcome(bool OutcomeFlags::*flag, Outcome&& outcome) {
  ResetGame();
  OutcomeFlags& flags = Flags();
  if (flags._isDraw || flags._isWin || flags._isLose) return;
  flags.*flag = true;
  outcome();
}

void BaseGameFlow::OnWin(const std::any&) {
  TryOutcome(&OutcomeFlags::_isWin, [this] { OnWin(); });
}

void BaseGameFlow::OnLose(const std::any&) {
  TryOutcome(&OutcomeFlags::_isLose, [this] { OnLose(); });
}

void BaseGameFlow::OnDraw(const std::any&) {
  TryOutcome(&OutcomeFlags::_isDraw, [this] { OnDraw(); });
}

void BaseGameFlow::OnQuit(const std::any&) {
  ResetGame();
  OnQuit();
}

void BaseGameFlow::OnPause(const std::any&) {
  Flags()._isPause = true;
  Rt().GetClock().SetTimeScale(0);
  Rt().GetClock().SetPhysicsStep(0);
}

void BaseGameFlow::OnContinue(const std::any&) {
  // Time comes back even when the concrete resume fails.
  struct RestoreTime {
    BaseGameFlow& flow;
    // Being a destructor, this runs after the concrete OnContinue() returns or throws; until then
    // the pause flag is still set.
    ~RestoreTime() {
      Flags()._isPause = false;
      flow.Rt().GetClock().SetTimeScale(1);
      flow.Rt().GetClock().SetPhysicsStep(kPhysicsStep);
    }
  } restore{*this};
  OnContinue();
}

void BaseGameFlow::ResetGame() { Flags()._isPause = false; }

}  // namespace Quillfen::GameFlow
