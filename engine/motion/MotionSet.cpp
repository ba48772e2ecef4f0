// Motion set files: strict JSON reading, then names resolved to indices and every fault reported.
#include "engine/motion/MotionSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr std::string_view kJson[] = {".json"};

struct SetFile {
  std::map<std::string, float> parameters;
  std::vector<MotionState> states;
  std::vector<MotionClip> clips;
  std::string defaultState;
  ENGINE_FIELDS(parameters, states, clips, defaultState)
};

template <class Item>
int IndexByName(const std::vector<Item>& items, std::string_view name) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].name == name) return static_cast<int>(i);
  return -1;
}

// Checks the records and resolves the names they use; one error line per fault.
class SetChecker {
 public:
  SetChecker(const std::string& label, Log& log) : _label(label), _log(log) {}

  void Fault(const std::string& where, std::string_view what) {
    _log.Error(fmt::format("{}: member '{}': {}", _label, where, what));
    ++_faults;
  }
  int Faults() const { return _faults; }

  void CheckClips(std::vector<MotionClip>& clips) {
    for (size_t c = 0; c < clips.size(); ++c) {
      MotionClip& clip = clips[c];
      const std::string where = fmt::format("clips[{}]", c);
      if (clip.name.empty()) Fault(where + ".name", "a clip needs a name");
      else if (IndexByName(clips, clip.name) != static_cast<int>(c)) Fault(where + ".name", "'" + clip.name + "' is named twice");
      if (!(clip.length > 0) || !std::isfinite(clip.length)) {
        Fault(where + ".length", "must be above 0");
        continue;
      }
      for (size_t e = 0; e < clip.events.size(); ++e) {
        const MotionEventKey& key = clip.events[e];
        const std::string at = fmt::format("{}.events[{}]", where, e);
        if (!(key.time >= 0 && key.time <= clip.length)) Fault(at + ".time", fmt::format("outside 0 to {}", clip.length));
        if (key.function.empty()) Fault(at + ".function", "an event needs a function");
      }
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const MotionEventKey& a, const MotionEventKey& b) { return a.time < b.time; });
    }
  }

  void CheckStates(MotionSet& set) {
    if (set.states.empty()) Fault("states", "a motion set needs at least one state");
    for (size_t s = 0; s < set.states.size(); ++s) {
      MotionState& state = set.states[s];
      const std::string where = fmt::format("states[{}]", s);
      if (state.name.empty()) Fault(where + ".name", "a state needs a name");
      else if (set.StateIndex(state.name) != static_cast<int>(s)) Fault(where + ".name", "'" + state.name + "' is named twice");
      state.clipIndex = IndexByName(set.clips, state.clip);
      if (state.clipIndex < 0) Fault(where + ".clip", "no clip '" + state.clip + "'");
      if (!state.speedParameter.empty()) {
        state.speedIndex = set.ParameterIndex(state.speedParameter);
        if (state.speedIndex < 0) Fault(where + ".speedParameter", "no parameter '" + state.speedParameter + "'");
      }
      if (!(state.speed >= 0) || !std::isfinite(state.speed)) Fault(where + ".speed", "must be 0 or more");
    }
  }

 private:
  const std::string& _label;
  Log& _log;
  int _faults = 0;
};
}  // namespace

std::span<const std::string_view> MotionSet::Extensions() { return kJson; }

std::shared_ptr<MotionSet> MotionSet::Load(const AssetSource& source, Log& log) {
  auto set = FromText(source.text, source.Label(), log);
  if (set) set->path = source.path;
  return set;
}

std::shared_ptr<MotionSet> MotionSet::FromText(std::string_view text, std::string label, Log& log) {
  std::string parseError;
  auto json = Json::Parse(text, &parseError);
  if (!json) {
    log.Error(fmt::format("{}: bad JSON: {}", label, parseError));
    return nullptr;
  }
  SetFile file;
  Json::Error error;
  if (!Json::Read(*json, file, error, Json::ReadPolicy{true})) {
    log.Error(fmt::format("{}: {}", label, error.Text()));
    return nullptr;
  }
  auto set = std::make_shared<MotionSet>();
  set->label = std::move(label);
  for (auto& [name, value] : file.parameters) {
    if (!std::isfinite(value)) {
      log.Error(fmt::format("{}: member 'parameters.{}': not a finite number", set->label, name));
      return nullptr;
    }
    set->parameters.push_back({name, value});
  }
  set->clips = std::move(file.clips);
  set->states = std::move(file.states);
  SetChecker checker(set->label, log);
  checker.CheckClips(set->clips);
  checker.CheckStates(*set);
  if (!file.defaultState.empty()) {
    set->defaultState = set->StateIndex(file.defaultState);
    if (set->defaultState < 0) checker.Fault("defaultState", "no state '" + file.defaultState + "'");
  }
  if (checker.Faults() > 0) return nullptr;
  return set;
}

int MotionSet::StateIndex(std::string_view name) const { return IndexByName(states, name); }

int MotionSet::ParameterIndex(std::string_view name) const { return IndexByName(parameters, name); }

const MotionClip* MotionSet::FindClip(std::string_view name) const {
  const int i = IndexByName(clips, name);
  return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

}  // namespace Engine
