// Motion sets: a character's animation data loaded from "Motion/..." files — float
// parameters with defaults, named states that each play a clip at a speed, and clips with
// a length, a loop flag and named events at times (format in engine/motion/README.md).
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

class Log;

// A call a clip makes when the playhead passes `time`: function "OnEvent", argument "Strike".
struct MotionEventKey {
  float time = 0;
  std::string function;
  std::string argument;
  ENGINE_FIELDS(time, function, argument)
};

// Rotation a fraction t of the way from a to b, the short way round (normalised lerp).
Quat BlendRotation(const Quat& a, const Quat& b, float t);

// A key of a pose track: a local position, or a local rotation in Euler degrees, at a time.
struct MotionKey {
  float time = 0;
  Vec3 value;
  ENGINE_FIELDS(time, value)
};

// A part of the character moved and turned over a clip: `part` is a path below the player's
// node ("Body/ArmR"; empty: the player's node). Between keys values run linearly (rotations
// the short way round); before the first and after the last they hold. A channel without
// keys leaves the part's own value.
struct MotionTrack {
  std::string part;
  std::vector<MotionKey> position;  // sorted by time
  std::vector<MotionKey> rotation;  // sorted by time
  ENGINE_FIELDS(part, position, rotation)

  Vec3 PositionAt(float time, const Vec3& rest) const;
  Quat RotationAt(float time, const Quat& rest) const;
};

// Headless play needs only timing and events; the tracks pose the parts where they are drawn.
struct MotionClip {
  std::string name;
  float length = 0;  // seconds, above 0
  bool loop = false;
  std::vector<MotionEventKey> events;  // sorted by time; equal times keep file order
  std::vector<MotionTrack> tracks;
  ENGINE_FIELDS(name, length, loop, events, tracks)

  const MotionTrack* FindTrack(std::string_view part) const;
};

struct MotionState {
  std::string name;
  std::string clip;
  std::string speedParameter;  // empty: plays at `speed`; else at `speed` x the parameter
  float speed = 1;
  ENGINE_FIELDS(name, clip, speedParameter, speed)

  // resolved when the set loads
  int clipIndex = -1;
  int speedIndex = -1;  // into MotionSet::parameters, -1 for none
};

struct MotionParameter {
  std::string name;
  float value = 0;  // the default
};

struct MotionSet {
  static constexpr std::string_view kKind = "motion set";
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<MotionSet> Load(const AssetSource& source, Log& log);
  // The set in `text`; nullptr after one error line per fault, each starting with `label`.
  static std::shared_ptr<MotionSet> FromText(std::string_view text, std::string label, Log& log);

  std::string path;   // "Motion/Miner"
  std::string label;  // "assets/Motion/Miner.json"
  std::vector<MotionParameter> parameters;  // by name
  std::vector<MotionState> states;
  std::vector<MotionClip> clips;
  int defaultState = 0;  // index into states

  int StateIndex(std::string_view name) const;
  int ParameterIndex(std::string_view name) const;
  // The first clip of that name, or nullptr.
  const MotionClip* FindClip(std::string_view name) const;
};

}  // namespace Engine
