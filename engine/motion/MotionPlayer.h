// MotionPlayer: plays the states of a motion set on a character model. The Motion system
// advances it each frame and delivers the clip events it passes to every attachment on its node.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/motion/MotionPose.h"
#include "engine/motion/MotionSet.h"
#include "engine/scene/Attachment.h"

namespace Engine {

class MotionPlayer final : public Attachment {
 public:
  // Set in the template: the motion set's asset path, and the state to start in (empty: the set's).
  ENGINE_FIELDS(set, defaultState)

  // Cross-fades to the state over `seconds`, always starting it again at t = 0, even when it
  // is the state already playing. The state is current for queries at once; events the old
  // state passed in this frame and not yet delivered are dropped.
  void BlendTo(std::string_view state, float seconds);

  // Float parameters; a state with a speed parameter plays at its speed x that value.
  void SetNumber(std::string_view parameter, float value);
  float Number(std::string_view parameter) const;  // 0 when the set has no such parameter

  std::span<const MotionClip> Clips() const;
  // Seconds of the first clip of that name, -1 if there is none.
  float ClipLength(std::string_view clip) const;
  // The clip of the state last requested (nullptr without a set).
  const MotionClip* CurrentClip() const;
  std::string_view CurrentState() const;
  // Seconds into the current clip; a looping clip wraps to 0, a finished one stays at its length.
  float StateTime() const { return _time; }
  // Weight of the current state in a cross-fade: 1 once the fade is over.
  float BlendWeight() const;

  // The poses of the current clip's tracks at the playhead, cross-faded from the outgoing
  // state's while a blend runs, appended to `out` (for drawing; nothing is moved). A track
  // whose part is not found is one error line per set and part.
  void Pose(std::vector<PartPose>& out) const;

  // Plays another set from its default state; parameters keep their values where the new set has them.
  void ReplaceSet(Handle<MotionSet> replacement);
  const Handle<MotionSet>& CurrentSet() const { return set; }

 protected:
  void OnCreated() override;

 private:
  friend class Motion;

  // Moves the playhead on by dt game seconds and appends the events passed, in order.
  void Advance(float dt, std::vector<const MotionEventKey*>& passed);
  // Takes up the set from the fields the first time the player is used or created.
  void Prepare();
  void Adopt();
  int StartState() const;
  int ShownState() const;
  void Enter(int state);
  float Rate(int state) const;
  std::string Where() const;

  Handle<MotionSet> set;
  std::string defaultState;

  bool _adopted = false;
  std::vector<float> _values;  // parallel to set->parameters
  int _state = -1;
  float _time = 0;
  bool _entered = false;  // false until the first advance after entry: events at t = 0 still to fire
  uint32_t _entry = 0;    // counts state entries, so queued events of an earlier entry are dropped
  int _fadeFrom = -1;
  float _fadeFromTime = 0;
  float _fadeElapsed = 0;
  float _fadeLength = 0;
};

}  // namespace Engine
