// The ad simulator: unit states per format and unit, scripted or seeded outcomes, and
// answers scheduled on the service timeline.
#include "engine/services/AdSimulator.h"

#include <fmt/format.h>

#include "engine/core/Numbers.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ServiceTimeline.h"

namespace Engine {

// Plays the advertising service by keeping a state for each pair of format and unit and scheduling
// the events that a call leads to. Once Start has completed, a load takes a unit from Empty
// through Loading to Ready, and a show takes it through Showing back to Empty. Scripted outcomes
// are used up first; after them loads follow the fill rate and shows count as watched. Calls are
// recorded as they arrive, including those that are then refused.
AdSimulator::AdSimulator(Runtime& runtime, AdSimulatorSettings settings) : _runtime(runtime), _settings(std::move(settings)) {}

void AdSimulator::Record(std::string call, AdFormat format, std::string_view unit, std::string detail) const {
  _calls.push_back({std::move(call), format, std::string(unit), std::move(detail), _runtime.GetClock().Frame()});
}

std::vector<std::string> AdSimulator::CallLines() const {
  std::vector<std::string> lines;
  for (const auto& c : _calls) {
    std::string line = c.call;
    auto add = [&line](std::string_view part) {
      if (part.empty()) return;
      line += ' ';
      line += part;
    };
    // These three calls have no format worth printing, as it is fixed to Banner when they are
    // recorded. A rewarded show of unit-r with placement shop reads "Show rewarded unit-r shop",
    // while a start is just "Start".
    if (c.call != "Start" && c.call != "CreateBanner" && c.call != "ShowBanner") add(AdFormatName(c.format));
    add(c.unit);
    add(c.detail);
    lines.push_back(std::move(line));
  }
  return lines;
}

void AdSimulator::Later(double seconds, std::function<void()> work) {
  // The scheduled work captures this as a raw pointer, so it must be tied to _alive to be dropped
  // once the simulator is gone.
  ServiceTimeline::Of(_runtime).After(seconds, _alive, std::move(work));
}

void AdSimulator::Raise(const AdEvents::FormatEvent AdEvents::*event, AdFormat format, const std::string& unit) {
  // The handler is looked up when the event is due, so one assigned after the call still receives
  // it; an unset one is passed over.
  if (const auto& handler = events.*event) handler(format, unit);
}

// Creates an Empty entry for a unit not seen before, whereas FindUnit leaves the map unchanged and
// returns nullptr.
AdSimulator::Unit& AdSimulator::UnitOf(AdFormat format, std::string_view unit) { return _units[{format, std::string(unit)}]; }

const AdSimulator::Unit* AdSimulator::FindUnit(AdFormat format, std::string_view unit) const {
  auto it = _units.find({format, std::string(unit)});
  return it == _units.end() ? nullptr : &it->second;
}

void AdSimulator::ScriptLoads(AdFormat format, std::vector<AdLoadOutcome> outcomes) {
  auto& script = _loadScript[format];
  script.insert(script.end(), outcomes.begin(), outcomes.end());
}

void AdSimulator::ScriptShows(AdFormat format, std::vector<AdShowOutcome> outcomes) {
  auto& script = _showScript[format];
  script.insert(script.end(), outcomes.begin(), outcomes.end());
}

bool AdSimulator::NextLoadFills(AdFormat format) {
  auto& script = _loadScript[format];
  if (!script.empty()) {
    const AdLoadOutcome next = script.front();
    script.pop_front();
    return next == AdLoadOutcome::Fills;
  }
  // Rates at or beyond the ends decide without a draw, so they do not advance the seeded random
  // sequence. With a rate of 0.3, a draw of 0.29 fills and one of 0.3 does not.
  if (_settings.fillRate >= 1) return true;
  if (_settings.fillRate <= 0) return false;
  return _runtime.GetRng().Unit() < _settings.fillRate;
}

AdShowOutcome AdSimulator::NextShow(AdFormat format) {
  auto& script = _showScript[format];
  if (script.empty()) return AdShowOutcome::Watched;
  const AdShowOutcome next = script.front();
  script.pop_front();
  return next;
}

void AdSimulator::Start(std::string_view sdkKey, std::function<void()> started) {
  Record("Start", AdFormat::Banner, {}, {});
  if (sdkKey.empty()) {
    _runtime.GetLog().Error("Ads: no SDK key is set; the advertising service does not start");
    return;
  }
  // A repeated start is ignored and its callback is not called. A start refused for an empty key
  // sets neither flag, so a later one with a key still works.
  if (_starting || _started) return;
  _starting = true;
  Later(_settings.startDelay, [this, started = std::move(started)] {
    // Set before the callback runs, so that the callback can already load advertisements.
    _started = true;
    if (started) started();
  });
}

void AdSimulator::Load(AdFormat format, std::string_view unitId) {
  Record("Load", format, unitId, {});
  const std::string unit(unitId);
  if (unit.empty()) _runtime.GetLog().Error(fmt::format("Ads: no ad unit id is set for {} advertisements", AdFormatName(format)));
  // A refused load still answers after the usual delay, but it uses up no scripted outcome and
  // leaves the unit's state alone.
  if (!_started || unit.empty()) {
    if (!_started) _runtime.GetLog().Warning(fmt::format("Ads: load of {} '{}' before the service started", AdFormatName(format), unit));
    Later(_settings.loadDelay, [this, format, unit] { Raise(&AdEvents::failedToLoad, format, unit); });
    return;
  }
  Unit& state = UnitOf(format, unit);
  if (state.state != UnitState::Empty) return;  // one advertisement per unit loading or loaded
  state.state = UnitState::Loading;
  // The outcome is settled at the call rather than when the answer is due, so scripts and random
  // draws are consumed in call order.
  const bool fills = NextLoadFills(format);
  Later(_settings.loadDelay, [this, format, unit, fills] {
    // The state changes before the event, so a failedToLoad handler finds the unit Empty and may
    // load again at once.
    UnitOf(format, unit).state = fills ? UnitState::Ready : UnitState::Empty;
    Raise(fills ? &AdEvents::loaded : &AdEvents::failedToLoad, format, unit);
  });
}

bool AdSimulator::Ready(AdFormat format, std::string_view unit) const {
  Record("Ready", format, unit, {});
  const Unit* state = FindUnit(format, unit);
  return _started && state && state->state == UnitState::Ready;
}

void AdSimulator::Show(AdFormat format, std::string_view unitId, std::string_view placementText) {
  if (format == AdFormat::Banner) {
    ShowBanner(unitId);
    return;
  }
  Record("Show", format, unitId, std::string(placementText));
  const std::string unit(unitId), placement(placementText);
  Unit& state = UnitOf(format, unit);
  // A scripted show outcome is taken only if an advertisement is ready; otherwise the show fails
  // and the script keeps its next entry.
  const AdShowOutcome outcome = state.state == UnitState::Ready && _started ? NextShow(format) : AdShowOutcome::FailsToShow;
  if (outcome == AdShowOutcome::FailsToShow) {
    // A unit that is Loading or Showing keeps its state here, because its own pending answer will
    // set it.
    if (state.state == UnitState::Ready) state.state = UnitState::Empty;  // the advertisement is spent
    Later(0, [this, format, unit] { Raise(&AdEvents::failedToShow, format, unit); });
    return;
  }
  state.state = UnitState::Showing;
  // Revenue is due for every show that reaches the screen, a skipped one included. It is scheduled
  // with no delay, while the closing events wait for showTime.
  const AdRevenue paid{format, unit, placement, _settings.network, _settings.revenue};
  Later(0, [this, paid] {
    if (events.revenue) events.revenue(paid);
  });
  Later(_settings.showTime, [this, format, unit, outcome] {
    // The unit is emptied first so that a handler of the events below can load the next
    // advertisement. Dismissed comes last, when any reward has already been given.
    UnitOf(format, unit).state = UnitState::Empty;
    if (outcome == AdShowOutcome::Clicked) Raise(&AdEvents::clicked, format, unit);
    if (format == AdFormat::Rewarded && outcome != AdShowOutcome::Skipped && events.rewarded) events.rewarded(unit);
    Raise(&AdEvents::dismissed, format, unit);
  });
}

void AdSimulator::CreateBanner(std::string_view unitId, BannerPosition position, Color background, const AdParams& extra) {
  std::string detail = fmt::format("{} ({}, {}, {}, {})", *EnumName(position), RealToText(background.r),
                                   RealToText(background.g), RealToText(background.b), RealToText(background.a));
  for (const auto& [name, value] : extra) detail += fmt::format(" {}={}", name, value);
  Record("CreateBanner", AdFormat::Banner, unitId, std::move(detail));
  // Creating a banner also loads it, so the record gains two entries: CreateBanner, then Load.
  Load(AdFormat::Banner, unitId);
}

void AdSimulator::ShowBanner(std::string_view unit) {
  Record("ShowBanner", AdFormat::Banner, unit, {});
  // Visibility is kept apart from the load state, so a banner counts as visible even while it is
  // still loading.
  UnitOf(AdFormat::Banner, unit).bannerVisible = true;
}

bool AdSimulator::BannerVisible(std::string_view unit) const {
  const Unit* state = FindUnit(AdFormat::Banner, unit);
  return state && state->bannerVisible;
}

}  // namespace Engine
