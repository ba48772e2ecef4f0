// Tween handles: every call looks its slot up by index and generation, and does nothing once it is gone.
#include "engine/tween/Tween.h"

#include "engine/core/Clock.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/Tweens.h"

namespace Engine {

// A handle stores only a system reference, a slot index and a generation, and the calls below
// start by having Slot() turn these into a live slot or null. Set-up calls and the pause and
// direction switches then write fields of that slot directly. Calls that end the tween or move its
// value now, such as Finish, Cancel, Restart and ExtendEnd, are passed on to Tweens. The slot
// pointer is looked up afresh in each call and not kept, so copies of a handle all act on the same
// tween.
Tween::Tween(Tweens& system, uint32_t slot, uint32_t generation)
    : _system(&system), _slot(slot), _generation(generation) {}

TweenSlot* Tween::Slot() const {
  Tweens* system = _system.Get();
  if (!system) return nullptr;
  TweenSlot* s = system->Find(_slot, _generation);
  // A slot that is found but is not in the Live state counts as gone too, so callers need only
  // test for null.
  return s && s->state == SlotState::Live ? s : nullptr;
}

Tween& Tween::Ease(Engine::Ease ease) {
  if (TweenSlot* s = Slot()) s->ease = ease;
  return *this;
}

Tween& Tween::Ease(Engine::Ease ease, EaseShape shape) {
  if (TweenSlot* s = Slot()) {
    s->ease = ease;
    s->shape = shape;
  }
  return *this;
}

Tween& Tween::Loops(int count, LoopMode mode) {
  if (TweenSlot* s = Slot()) {
    // Loops(-5) is stored as -1 and Loops(0) as 1, so the stored count is never 0.
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopMode = mode;
  }
  return *this;
}

Tween& Tween::Delay(float seconds) {
  TweenSlot* s = Slot();
  if (!s) return *this;
  s->delay = TweenMath::DurationNanos(seconds);
  // The value may already have been written when the tween was made; with a delay it must not show
  // before the wait is over, so that write is taken back.
  if (s->instantWritten && s->delay > 0) _system->UndoInstantWrite(*s);
  // Once the tween has started, only the stored delay changes and the time left to wait is not
  // touched.
  if (!s->started) s->delayLeft = s->delay;
  return *this;
}

Tween& Tween::Owner(Attachment& owner) {
  if (TweenSlot* s = Slot()) {
    s->owner = &owner;
    s->owned = true;
  }
  return *this;
}

Tween& Tween::RealTime(bool on) {
  if (TweenSlot* s = Slot()) s->realTime = on;
  return *this;
}

Tween& Tween::OnStep(std::function<void()> step) {
  if (TweenSlot* s = Slot()) s->onStep = std::move(step);
  return *this;
}

Tween& Tween::OnDone(std::function<void()> done) {
  if (TweenSlot* s = Slot()) s->onDone = std::move(done);
  return *this;
}

Tween& Tween::OnRewound(std::function<void()> rewound) {
  if (TweenSlot* s = Slot()) s->onRewound = std::move(rewound);
  return *this;
}

void Tween::Pause() {
  if (TweenSlot* s = Slot()) s->paused = true;
}

void Tween::Resume() {
  if (TweenSlot* s = Slot()) s->paused = false;
}

void Tween::Finish() {
  if (TweenSlot* s = Slot()) _system->FinishSlot(*s);
}

void Tween::Cancel() {
  if (TweenSlot* s = Slot()) _system->End(*s, true);
}

void Tween::Restart() {
  if (TweenSlot* s = Slot()) _system->RestartSlot(*s);
}

void Tween::PlayForward() {
  if (TweenSlot* s = Slot()) {
    s->backward = false;
    s->paused = false;
  }
}

void Tween::PlayBackward() {
  // A chain ignores the call completely: a paused chain stays paused.
  if (TweenSlot* s = Slot(); s && s->motion != TweenMotion::Chain) {
    s->backward = true;
    s->paused = false;
  }
}

void Tween::ExtendEnd(const TweenValue& newEnd, float newDuration) {
  if (TweenSlot* s = Slot()) _system->ExtendSlot(*s, newEnd, newDuration);
}

bool Tween::Alive() const { return Slot() != nullptr; }

bool Tween::Running() const {
  const TweenSlot* s = Slot();
  // Being held is not enough to count as waiting: a part that has started counts as running even
  // with the flag still set.
  return s && !s->paused && !(s->held && !s->started);
}

TweenValue Tween::End() const {
  const TweenSlot* s = Slot();
  if (!s) return {};
  // The angles are worked out from the stored orientation, so whole turns are lost: 360 degrees
  // cannot be told from 0.
  if (s->motion == TweenMotion::Slerp) return TweenValue(TweenMath::QuatOf(s->to).ToEuler());
  return s->to;
}

float Tween::Duration() const {
  const TweenSlot* s = Slot();
  // 0 may also mean a live tween without length; Alive() tells the two apart.
  return s ? static_cast<float>(NanosToSeconds(s->duration)) : 0.0f;
}

TweenChannel Tween::Channel() const {
  const TweenSlot* s = Slot();
  return s ? s->channel : TweenChannel::None;
}

Node* Tween::Target() const {
  const TweenSlot* s = Slot();
  return s ? s->target.Get() : nullptr;
}

}  // namespace Engine
