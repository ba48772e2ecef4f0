// Tally: subscribe on creation, count, save through the preference store, unsubscribe.
#include "apps/sandbox/SandboxTally.h"

#include "apps/sandbox/SandboxDigger.h"
#include "engine/core/Json.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Observer.h"
#include "game/core/Singleton.h"

namespace Sandbox {

namespace {
// Carries the dig counts from one run to the next. OnCreated reads the stored record before it
// subscribes, so new digs add to the saved counts, and OnDig then saves at intervals. OnAppEvent
// saves on pause and quit to keep the digs made since the last interval.
Quillfen::DesignPattern::Observer& Bus() { return Quillfen::DesignPattern::Singleton<Quillfen::DesignPattern::Observer>::Instance(); }
}  // namespace

void SandboxTally::OnCreated() {
  if (auto saved = Rt().GetPrefs().Text(kKey)) {
    Engine::Json::Error error;
    if (!Engine::Json::FromText(*saved, _tally, &error))
      Rt().GetLog().Error("SandboxTally: saved tally under '" + std::string(kKey) + "' unreadable: " + error.Text());
  }
  Bus().AddObserver(SandboxDigger::kDigTopic, {this, &SandboxTally::OnDig});
}

void SandboxTally::OnDiscarded() { Bus().RemoveObserver(SandboxDigger::kDigTopic, {this, &SandboxTally::OnDig}); }

void SandboxTally::OnDig(const std::any& data) {
  // The pointer form of any_cast gives null for a payload that is not an int, where the reference
  // form would throw.
  const int* column = std::any_cast<int>(&data);
  // Rejected before either counter moves, so digs and perColumn grow together.
  if (!column || *column < 0 || *column >= static_cast<int>(_tally.perColumn.size())) return;
  ++_tally.digs;
  ++_tally.perColumn[static_cast<size_t>(*column)];
  // The test for a positive saveEvery also prevents a modulo by zero; with 10, saves fall at digs
  // 10, 20 and so on.
  if (saveEvery > 0 && _tally.digs % saveEvery == 0) Save();
}

void SandboxTally::OnAppEvent(Engine::AppEvent event) {
  if (event == Engine::AppEvent::Quit || event == Engine::AppEvent::Paused) Save();
}

void SandboxTally::Save() {
  Engine::Json::Error error;
  auto text = Engine::Json::ToText(_tally, &error);
  if (!text) {
    Rt().GetLog().Error("SandboxTally: tally not saved: " + error.Text());
    return;
  }
  if (!Rt().GetPrefs().PutText(kKey, *text)) Rt().GetLog().Error("SandboxTally: tally not saved: the store refused it");
  Rt().GetTrace().Record("save", std::string(kKey) + "=" + *text);
}

}  // namespace Sandbox
