// The scheduler behind timed routines: owns every running routine's frame, keeps the
// waiting lists and resumes what is due in the routine pass (physics waits after each step).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/time/Routine.h"

namespace Engine {

class Attachment;
class Clock;

enum class WaitKind : uint8_t { None, GameTime, RealTime, NextFrame, PhysicsStep, Until };

struct RoutineState {
  RoutineId id = 0;
  Routine::Handle handle = nullptr;
  Attachment* owner = nullptr;  // the owner stops its routines before it is freed
  class RoutineScheduler* scheduler = nullptr;
  WaitKind wait = WaitKind::None;
  int64_t due = 0;
  uint64_t suspendedFrame = 0;
  uint64_t suspendedStep = 0;
  uint64_t waitOrder = 0;  // when it began waiting: routines due in one pass resume in this order
  std::function<bool()> until;
  bool stopWhenOff = false;
  bool running = false;
  bool dead = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : _clock(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait.
  RoutineId Start(Routine routine, Attachment* owner, bool stopWhenOff);
  // Ends a routine without running any more of its code.
  void Stop(RoutineId id);
  void StopOwnedBy(Attachment& owner);
  void StopWhenOffOwnedBy(Attachment& owner);
  bool Running(RoutineId id) const;

  void ResumeDue();            // the routine pass
  void ResumeAfterPhysicsStep();

  size_t Count() const { return _states.size() - _deadCount; }

  // Called by the awaitables.
  void Suspend(RoutineState& state, WaitKind wait, int64_t due, std::function<bool()> until = {});

 private:
  void Resume(RoutineState& state);
  void Finish(RoutineState& state);
  void Reclaim(RoutineState& state);
  enum class Due : uint8_t { No, Yes, Stopped };
  Due DueNow(RoutineState& state, uint64_t frame, int64_t real);
  void TakeDueTimed(uint64_t frame, int64_t game);
  void DropDeadTimed();

  // a game-time wait, kept in a heap by due time so a pass looks only at the due ones
  struct TimedWait {
    int64_t due;
    uint64_t order;
    RoutineState* state;
  };
  static bool LaterWait(const TimedWait& a, const TimedWait& b);

  const Clock& _clock;
  RoutineId _nextId = 1;
  std::unordered_map<RoutineId, std::unique_ptr<RoutineState>> _states;
  std::vector<RoutineState*> _waiting;   // every wait but game time and physics steps
  std::vector<RoutineState*> _resuming;  // ResumeDue's batch, kept for its capacity
  std::vector<TimedWait> _timed;         // a min-heap on (due, order)
  std::vector<RoutineState*> _dueTimed;  // this pass's due game-time waits, in wait order
  size_t _deadTimed = 0;                 // stopped routines still in the heap
  uint64_t _waitOrder = 0;
  std::vector<RoutineState*> _physicsWaiting;
  size_t _deadCount = 0;
};

}  // namespace Engine
