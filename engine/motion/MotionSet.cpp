// Motion set files: strict JSON reading, then names resolved to indices and every fault reported.
#include "engine/motion/MotionSet.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/QuickRead.h"

namespace Engine {

namespace {
// Turns motion set text into a checked MotionSet and reads poses out of its tracks. The text first
// fills a SetFile, which still holds names; its records then move into the set, where SetChecker
// tests them, sorts events and keys by time and stores clips and parameters as indices. Parameters
// and clips must be in the set before the states are checked, because states look them up. One
// counted fault is enough for FromText to return nullptr. Sampling relies on the sorted keys and
// leaves empty channels to its callers.
constexpr std::string_view kJson[] = {".json"};

// The file's shape before names are resolved: defaultState is a name here and an index in
// MotionSet. The map hands the parameters over in name order, each name once.
struct SetFile {
  std::map<std::string, float> parameters;
  std::vector<MotionState> states;
  std::vector<MotionClip> clips;
  std::string defaultState;
  ENGINE_FIELDS(parameters, states, clips, defaultState)
};

// A linear scan that gives the first match, which also finds duplicates: with the names Run, Idle,
// Run, entry 2 looks itself up and gets 0, so entry 2 is the one reported.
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

  // Checking goes on after a fault, so one load can report several; the count decides at the end
  // whether the set is refused.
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
      // Written as a negated test so that NaN fails too; the second test stops infinity.
      if (!(clip.length > 0) || !std::isfinite(clip.length)) {
        Fault(where + ".length", "must be above 0");
        // Event and key times are measured against the length, so without a usable length they are
        // left unchecked.
        continue;
      }
      for (size_t e = 0; e < clip.events.size(); ++e) {
        const MotionEventKey& key = clip.events[e];
        const std::string at = fmt::format("{}.events[{}]", where, e);
        if (!(key.time >= 0 && key.time <= clip.length)) Fault(at + ".time", fmt::format("outside 0 to {}", clip.length));
        if (key.function.empty()) Fault(at + ".function", "an event needs a function");
      }
      // Sorted only after the loop, so the index in a message is the one in the file.
      std::stable_sort(clip.events.begin(), clip.events.end(),
                       [](const MotionEventKey& a, const MotionEventKey& b) { return a.time < b.time; });
      CheckTracks(clip, where);
    }
  }

  void CheckTracks(MotionClip& clip, const std::string& where) {
    for (size_t t = 0; t < clip.tracks.size(); ++t) {
      MotionTrack& track = clip.tracks[t];
      const std::string at = fmt::format("{}.tracks[{}]", where, t);
      if (track.position.empty() && track.rotation.empty()) Fault(at, "a track needs position or rotation keys");
      // The address comparison looks at earlier tracks only: the second track of a part gets the
      // fault, the first does not, and the break keeps it to one fault per track.
      for (const MotionTrack& other : clip.tracks)
        if (&other != &track && other.part == track.part && &other < &track) {
          Fault(at + ".part", "'" + track.part + "' has a track already");
          break;
        }
      CheckKeys(track.position, at + ".position", clip.length);
      CheckKeys(track.rotation, at + ".rotation", clip.length);
    }
  }

  void CheckKeys(std::vector<MotionKey>& keys, const std::string& where, float length) {
    for (size_t k = 0; k < keys.size(); ++k) {
      const MotionKey& key = keys[k];
      if (!(key.time >= 0 && key.time <= length))
        Fault(fmt::format("{}[{}].time", where, k), fmt::format("outside 0 to {}", length));
      if (!std::isfinite(key.value.x) || !std::isfinite(key.value.y) || !std::isfinite(key.value.z))
        Fault(fmt::format("{}[{}].value", where, k), "not finite numbers");
    }
    // As with events, sorting waits until the messages have used the file's order. Sample needs
    // this order to find neighbouring keys.
    std::stable_sort(keys.begin(), keys.end(), [](const MotionKey& a, const MotionKey& b) { return a.time < b.time; });
  }

  void CheckStates(MotionSet& set) {
    if (set.states.empty()) Fault("states", "a motion set needs at least one state");
    for (size_t s = 0; s < set.states.size(); ++s) {
      MotionState& state = set.states[s];
      const std::string where = fmt::format("states[{}]", s);
      if (state.name.empty()) Fault(where + ".name", "a state needs a name");
      else if (set.StateIndex(state.name) != static_cast<int>(s)) Fault(where + ".name", "'" + state.name + "' is named twice");
      // The clips are not reordered after this, so the index stays good for the loaded set.
      state.clipIndex = IndexByName(set.clips, state.clip);
      if (state.clipIndex < 0) Fault(where + ".clip", "no clip '" + state.clip + "'");
      // An empty name leaves speedIndex at -1, which means no parameter and is no fault.
      if (!state.speedParameter.empty()) {
        state.speedIndex = set.ParameterIndex(state.speedParameter);
        if (state.speedIndex < 0) Fault(where + ".speedParameter", "no parameter '" + state.speedParameter + "'");
      }
      if (!(state.speed >= 0) || !std::isfinite(state.speed)) Fault(where + ".speed", "must be 0 or more");
    }
  }

 private:
  // Held by reference, so the string must outlive the checker; FromText passes the label stored in
  // the set.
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
  SetFile file;
  if (!Json::QuickRead(text, file)) {  // the general reader words what the quick one left
    // Starts again from defaults, so nothing the quick reader may have filled in gets mixed with
    // the second reading.
    file = SetFile{};
    std::string parseError;
    auto json = Json::Parse(text, &parseError);
    if (!json) {
      log.Error(fmt::format("{}: bad JSON: {}", label, parseError));
      return nullptr;
    }
    Json::Error error;
    if (!Json::Read(*json, file, error, Json::ReadPolicy{true})) {
      log.Error(fmt::format("{}: {}", label, error.Text()));
      return nullptr;
    }
  }
  auto set = std::make_shared<MotionSet>();
  set->label = std::move(label);
  for (auto& [name, value] : file.parameters) {
    // This ends the load at once, before the checker exists, so faults in clips and states are not
    // listed with it.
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
  // Without a name the index keeps its default 0, the first state; CheckStates has already made an
  // empty state list a fault.
  if (!file.defaultState.empty()) {
    set->defaultState = set->StateIndex(file.defaultState);
    if (set->defaultState < 0) checker.Fault("defaultState", "no state '" + file.defaultState + "'");
  }
  if (checker.Faults() > 0) return nullptr;
  return set;
}

namespace {
// The keys around `time` and how far it lies between them (held before the first and after the last).
template <class F>
auto Sample(const std::vector<MotionKey>& keys, float time, F&& blend) {
  // Needs at least one key. Times up to the first key hold its value, passed as both ends with a
  // fraction of 0.
  if (time <= keys.front().time) return blend(keys.front().value, keys.front().value, 0.0f);
  for (size_t k = 1; k < keys.size(); ++k) {
    // The strict comparison steps past keys at exactly this time: with keys at 0, 1, 1 and 2, time
    // 1 starts from the second key at 1, so a jump takes effect at once.
    if (time < keys[k].time) {
      const MotionKey& a = keys[k - 1];
      const MotionKey& b = keys[k];
      const float span = b.time - a.time;
      // Between keys at 0.5 and 1.5, time 0.75 gives 0.25.
      return blend(a.value, b.value, span > 0 ? (time - a.time) / span : 1.0f);
    }
  }
  return blend(keys.back().value, keys.back().value, 0.0f);
}
}  // namespace

Quat BlendRotation(const Quat& a, const Quat& b, float t) {
  // the short way round: flip b into a's hemisphere
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation. If b is exactly -a, the flip makes both ends equal; without it
  // the halfway blend would have length zero and no direction.
  const float s = dot < 0 ? -1.0f : 1.0f;
  return Quat{Lerp(a.x, b.x * s, t), Lerp(a.y, b.y * s, t), Lerp(a.z, b.z * s, t), Lerp(a.w, b.w * s, t)}.Normalized();
}

Vec3 MotionTrack::PositionAt(float time, const Vec3& rest) const {
  if (position.empty()) return rest;
  return Sample(position, time, [](const Vec3& a, const Vec3& b, float t) { return Lerp(a, b, t); });
}

Quat MotionTrack::RotationAt(float time, const Quat& rest) const {
  if (rotation.empty()) return rest;
  return Sample(rotation, time, [](const Vec3& a, const Vec3& b, float t) {
    // The Euler angles become quaternions before blending, so going from 350 to 10 degrees about
    // one axis turns through 20 degrees, not back through 340. At t = 0 the second key is not
    // needed.
    return t == 0 ? Quat::FromEuler(a) : BlendRotation(Quat::FromEuler(a), Quat::FromEuler(b), t);
  });
}

const MotionTrack* MotionClip::FindTrack(std::string_view part) const {
  for (const MotionTrack& t : tracks)
    if (t.part == part) return &t;
  return nullptr;
}

int MotionSet::StateIndex(std::string_view name) const { return IndexByName(states, name); }

int MotionSet::ParameterIndex(std::string_view name) const { return IndexByName(parameters, name); }

// The pointer leads into the set's own vector, so it lasts no longer than the set and its
// unchanged clip list.
const MotionClip* MotionSet::FindClip(std::string_view name) const {
  const int i = IndexByName(clips, name);
  return i < 0 ? nullptr : &clips[static_cast<size_t>(i)];
}

}  // namespace Engine
