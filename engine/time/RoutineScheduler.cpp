// Routine scheduling: starting, waiting lists, resuming and stopping.
#include "engine/time/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/StackTrace.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"

namespace Engine {

// Drives coroutine frames through their waits. Start takes over a frame, files its state under an
// id and runs it to its first co_await, whose await_suspend calls Suspend to put the state in the
// game-time heap, the physics list or the general list. ResumeDue and ResumeAfterPhysicsStep later
// take it out and pass it to Resume, which hands it to Finish once its code has ended. The lists
// hold raw pointers, so a routine stopped while waiting keeps its state, marked dead, until its
// list lets go and calls Reclaim.
void Routine::promise_type::unhandled_exception() {
  failure = std::current_exception();
  failureTrace = CaptureStackTrace(2);
}

namespace {
// Valid only after Start has set the promise's state. Routines suspend initially, so no co_await
// in the body can run before that.
RoutineState& StateOf(Routine::Handle handle) { return *handle.promise().state; }
}  // namespace

// The standard heap functions keep the greatest element in front, so ordering by "later" puts the
// earliest wait there. With equal due times the lower order wins: (100, 5) comes out before (100,
// 7).
bool RoutineScheduler::LaterWait(const TimedWait& a, const TimedWait& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

void WaitGameSeconds::await_suspend(Routine::Handle handle) const {
  RoutineState& s = StateOf(handle);
  s.scheduler->Suspend(s, seconds > 0 ? WaitKind::GameTime : WaitKind::NextFrame, SecondsToNanos(seconds));
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const {
  RoutineState& s = StateOf(handle);
  s.scheduler->Suspend(s, seconds > 0 ? WaitKind::RealTime : WaitKind::NextFrame, SecondsToNanos(seconds));
}

void NextFrame::await_suspend(Routine::Handle handle) const {
  RoutineState& s = StateOf(handle);
  s.scheduler->Suspend(s, WaitKind::NextFrame, 0);
}

void NextPhysicsStep::await_suspend(Routine::Handle handle) const {
  RoutineState& s = StateOf(handle);
  s.scheduler->Suspend(s, WaitKind::PhysicsStep, 0);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
  RoutineState& s = StateOf(handle);
  s.scheduler->Suspend(s, WaitKind::Until, 0, condition);
}

// Both parameters are taken by value, so they live in the coroutine frame and outlast the caller's
// arguments during the wait.
Routine WaitThen(std::function<void()> action, double seconds) {
  co_await WaitGameSeconds{seconds};
  if (action) action();
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& [id, state] : _states) {
    if (state->handle) state->handle.destroy();
  }
}

RoutineId RoutineScheduler::Start(Routine routine, Attachment* owner, bool stopWhenOff) {
  Routine::Handle handle = routine.Release();
  if (!handle) return 0;
  auto state = std::make_unique<RoutineState>();
  state->id = _nextId++;
  state->handle = handle;
  state->owner = owner;
  state->scheduler = this;
  state->stopWhenOff = stopWhenOff;
  handle.promise().state = state.get();
  RoutineState& s = *state;
  _states.emplace(s.id, std::move(state));
  if (owner) owner->_routines.push_back(s.id);
  // Copied first because Resume may run the routine to its end and free the state. The returned id
  // can therefore already belong to a finished routine.
  const RoutineId id = s.id;
  Resume(s);
  return id;
}

// Runs inside the routine's own co_await. `due` arrives as a length and is stored as a point in
// time: a 500,000,000 ns wait begun at game time 2,000,000,000 is due at 2,500,000,000. The
// recorded frame and step keep the routine from resuming within the same one.
void RoutineScheduler::Suspend(RoutineState& state, WaitKind wait, int64_t due, std::function<bool()> until) {
  state.wait = wait;
  state.suspendedFrame = _clock.Frame();
  state.suspendedStep = _clock.PhysicsStepCount();
  state.until = std::move(until);
  state.waitOrder = ++_waitOrder;
  switch (wait) {
    case WaitKind::GameTime:
      state.due = _clock.GameNanos() + due;
      _timed.push_back({state.due, state.waitOrder, &state});
      std::push_heap(_timed.begin(), _timed.end(), LaterWait);
      return;
    case WaitKind::RealTime: state.due = _clock.RealNanos() + due; break;
    default: state.due = 0; break;
  }
  (wait == WaitKind::PhysicsStep ? _physicsWaiting : _waiting).push_back(&state);
}

// The caller must already have taken the state out of its list. `running` keeps Stop from
// destroying a frame that is executing. The state may be freed on return, so callers must not
// touch it afterwards.
void RoutineScheduler::Resume(RoutineState& state) {
  state.running = true;
  state.wait = WaitKind::None;
  state.handle.resume();
  state.running = false;
  // Stopped during its own run. If it reached another co_await before returning here, a list holds
  // it again and Reclaim leaves it alone.
  if (state.dead) {
    Reclaim(state);
  } else if (state.handle.done()) {
    Finish(state);
  }
}

void RoutineScheduler::Finish(RoutineState& state) {
  auto& promise = state.handle.promise();
  if (promise.failure) {
    std::string where = "a routine";
    if (state.owner) where = "a routine of " + state.owner->ClassName() + " on '" + state.owner->GetNode().Path() + "'";
    std::string message, trace;
    // Rethrowing is how the stored exception's type is recovered. A Failure brings its own trace;
    // other exceptions use the one captured in unhandled_exception.
    try {
      std::rethrow_exception(promise.failure);
    } catch (const Failure& failure) {
      message = failure.what();
      trace = failure.Trace();
    } catch (const std::exception& e) {
      message = e.what();
      trace = promise.failureTrace;
    } catch (...) {
      message = "unknown exception";
      trace = promise.failureTrace;
    }
    CurrentLog().Error(where + " failed: " + message + "\n" + trace);
  }
  // Marked and counted as dead even though it is freed at once, because Reclaim takes one off
  // _deadCount.
  state.dead = true;
  ++_deadCount;
  if (state.owner) {
    auto& ids = state.owner->_routines;
    ids.erase(std::remove(ids.begin(), ids.end(), state.id), ids.end());
  }
  Reclaim(state);
}

void RoutineScheduler::Reclaim(RoutineState& state) {
  // only a routine that is neither running nor in a waiting list can be freed
  if (state.running || state.wait != WaitKind::None) return;
  if (state.handle) state.handle.destroy();
  --_deadCount;
  _states.erase(state.id);
}

void RoutineScheduler::Stop(RoutineId id) {
  auto it = _states.find(id);
  if (it == _states.end() || it->second->dead) return;
  RoutineState& s = *it->second;
  s.dead = true;
  ++_deadCount;
  if (s.owner) {
    auto& ids = s.owner->_routines;
    ids.erase(std::remove(ids.begin(), ids.end(), s.id), ids.end());
  }
  // The dead mark is already set, so a destructor in the frame that calls Stop on this id again
  // returns early. A routine stopping itself is left intact here and continues until it next
  // suspends or ends.
  if (!s.running && s.handle) {
    s.handle.destroy();  // runs the frame's destructors, never its code
    s.handle = nullptr;
  }
  s.until = nullptr;
  if (s.wait == WaitKind::GameTime && !s.running) {
    ++_deadTimed;
    // Sweeps only when more than 64 dead entries make up over half the heap: 65 of 129 triggers
    // it, 65 of 130 does not. The sweep may free `s`, hence the return right after.
    if (_deadTimed > 64 && _deadTimed * 2 > _timed.size()) DropDeadTimed();
    return;
  }
  if (!s.running && s.wait == WaitKind::None) Reclaim(s);
}

void RoutineScheduler::DropDeadTimed() {
  // stopped routines wait in the heap until their due time; many of them are swept at once
  std::vector<TimedWait> live;
  live.reserve(_timed.size());
  for (const TimedWait& w : _timed) {
    if (w.state->dead) {
      --_deadTimed;
      w.state->wait = WaitKind::None;
      Reclaim(*w.state);
    } else {
      live.push_back(w);
    }
  }
  _timed.swap(live);
  // Removing entries from the middle breaks the heap order, so it is rebuilt once for the whole
  // sweep.
  std::make_heap(_timed.begin(), _timed.end(), LaterWait);
}

void RoutineScheduler::StopOwnedBy(Attachment& owner) {
  // Iterates a copy, since Stop erases ids from the owner's own list.
  const auto ids = owner._routines;
  for (RoutineId id : ids) Stop(id);
}

void RoutineScheduler::StopWhenOffOwnedBy(Attachment& owner) {
  const auto ids = owner._routines;
  for (RoutineId id : ids) {
    auto it = _states.find(id);
    if (it != _states.end() && it->second->stopWhenOff) Stop(id);
  }
}

bool RoutineScheduler::Running(RoutineId id) const {
  auto it = _states.find(id);
  // A stopped routine can stay in _states until its list drops it, so finding the id is not
  // enough.
  return it != _states.end() && !it->second->dead;
}

// Moves the due waits from the heap to _dueTimed. The heap yields them by due time, so they are
// sorted by waitOrder at the end. _resuming serves as scratch space and must be empty again before
// ResumeDue uses it for its batch.
void RoutineScheduler::TakeDueTimed(uint64_t frame, int64_t game) {
  _dueTimed.clear();
  while (!_timed.empty() && _timed.front().due <= game) {
    RoutineState* state = _timed.front().state;
    std::pop_heap(_timed.begin(), _timed.end(), LaterWait);
    _timed.pop_back();
    if (state->dead) {
      --_deadTimed;
      state->wait = WaitKind::None;
      Reclaim(*state);
    } else if (frame > state->suspendedFrame) {
      _dueTimed.push_back(state);
    } else {  // began waiting this frame: back it goes (the heap is left alone until the loop ends)
      _resuming.push_back(state);
    }
  }
  for (RoutineState* state : _resuming) {
    _timed.push_back({state->due, state->waitOrder, state});
    std::push_heap(_timed.begin(), _timed.end(), LaterWait);
  }
  _resuming.clear();
  std::sort(_dueTimed.begin(), _dueTimed.end(),
            [](const RoutineState* a, const RoutineState* b) { return a->waitOrder < b->waitOrder; });
}

RoutineScheduler::Due RoutineScheduler::DueNow(RoutineState& s, uint64_t frame, int64_t real) {
  if (frame <= s.suspendedFrame) return Due::No;
  if (s.wait == WaitKind::RealTime) return real >= s.due ? Due::Yes : Due::No;
  if (s.wait != WaitKind::Until) return s.wait == WaitKind::NextFrame ? Due::Yes : Due::No;
  bool holds = false;
  const bool ok = GuardedWith(
      [&] {
        return "the wait condition of " +
               (s.owner ? s.owner->ClassName() + " on '" + s.owner->GetNode().Path() + "'" : std::string("a routine"));
      },
      [&] { holds = s.until(); });
  if (!ok) {  // a failing condition ends its routine
    // With `wait` cleared, Stop frees the state immediately. Due::Stopped then tells ResumeDue
    // neither to resume it nor to queue it again.
    s.wait = WaitKind::None;
    Stop(s.id);
    return Due::Stopped;
  }
  return holds ? Due::Yes : Due::No;
}

void RoutineScheduler::ResumeDue() {
  // the clock stands still during the pass (a routine never resumes in the frame it began waiting)
  const uint64_t frame = _clock.Frame();
  const int64_t game = _clock.GameNanos(), real = _clock.RealNanos();
  TakeDueTimed(frame, game);
  // the waiting list is rebuilt as it is walked; routines resumed here may add to it
  std::vector<RoutineState*>& batch = _resuming;
  batch.clear();
  batch.swap(_waiting);
  // due routines resume in the order they began waiting, whatever they wait for
  size_t timed = 0;
  // Merges the due game-time waits into the walk over the batch. With timed orders 3 and 8 and a
  // batch entry of order 5, 3 resumes first, then 5, and 8 follows in the final call after the
  // loop.
  const auto resumeTimedBefore = [&](uint64_t order) {
    while (timed < _dueTimed.size() && _dueTimed[timed]->waitOrder < order) {
      RoutineState& t = *_dueTimed[timed++];
      if (t.dead) {  // stopped by a routine resumed earlier in this pass
        --_deadTimed;
        t.wait = WaitKind::None;
        Reclaim(t);
      } else {
        Resume(t);
      }
    }
  };
  for (size_t i = 0; i < batch.size(); ++i) {
    RoutineState& s = *batch[i];
    resumeTimedBefore(s.waitOrder);
    // Tested only after the timed routines have run, as one of them may have stopped this one. The
    // reference stays valid because its `wait` is still set.
    if (s.dead) {
      s.wait = WaitKind::None;
      Reclaim(s);
    } else if (const Due due = DueNow(s, frame, real); due == Due::Yes) {
      Resume(s);
    } else if (due == Due::No) {
      _waiting.push_back(&s);
    }
  }
  resumeTimedBefore(UINT64_MAX);
  batch.clear();
}

void RoutineScheduler::ResumeAfterPhysicsStep() {
  if (_physicsWaiting.empty()) return;
  std::vector<RoutineState*> batch;
  // Swapping first lets resumed routines queue for the next step while this batch is walked. A
  // wait begun at step count 7 resumes once the count reaches 8.
  batch.swap(_physicsWaiting);
  for (RoutineState* state : batch) {
    RoutineState& s = *state;
    if (s.dead) {
      s.wait = WaitKind::None;
      Reclaim(s);
    } else if (_clock.PhysicsStepCount() > s.suspendedStep) {
      Resume(s);
    } else {
      _physicsWaiting.push_back(&s);
    }
  }
}

}  // namespace Engine
