// The tween pass: slots in fixed chunks (stable while callbacks make more), creation order kept in
// an index list, integer-nanosecond timelines, and ended slots freed only after the pass.
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Failure.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenMath.h"
#include "engine/tween/TweenTrack.h"

namespace Engine {

using TweenMath::QuatOf;
using TweenMath::QuatValue;

namespace {

// Runs tweens from creation to removal. A making method takes a slot with Make, fills it in and
// hands it to Made; OnTweens then drives it through Advance, or through AdvanceChain for a chain
// and its parts. There Start reads the start value, Step writes the current value and calls
// OnStep, and Complete ends the tween and calls OnDone. End marks a slot and changes its
// generation, so ids held elsewhere stop matching, and Compact frees it later. Callbacks can end
// the very tween being worked on, so helpers such as Write and Step return false once it is gone
// and their callers stop there.
int64_t DurationNanos(Log& log, float seconds, const char* what) {
  // Written as a negation so that NaN, which fails every comparison, is reported as well as a
  // negative number.
  if (!(seconds >= 0)) log.Error(fmt::format("{}: a duration must be 0 seconds or more, got {}", what, seconds));
  return TweenMath::DurationNanos(seconds);
}

std::string Describe(const TweenSlot& s) {
  const std::string channel(EnumName(s.channel).value_or("?"));
  if (!s.bound) return "a tween (" + channel + ")";
  const Node* n = s.target.Get();
  return fmt::format("the {} tween on '{}'", channel, n ? n->Path() : std::string("<removed>"));
}

// A tween without a node, or whose node has been removed, has no runtime to ask and falls back to
// the current log.
Log& LogOf(const TweenSlot& s) {
  if (const Node* n = s.target.Get()) return n->Rt().GetLog();
  return CurrentLog();
}

}  // namespace

Tweens::Tweens() = default;

Tweens::~Tweens() = default;

Tweens& Tweens::Of(Runtime& runtime) { return SystemOf<Tweens>(runtime); }

// ---------------------------------------------------------------- slots and handles

TweenSlot* Tweens::Find(uint32_t slot, uint32_t generation) {
  // An id matches while its tween lives or waits as a finished chain part. When tween {5, 2} ends,
  // slot 5 goes to generation 3, so the old id finds nothing even after the slot has been used
  // again.
  if (slot >= _slots.Size()) return nullptr;
  TweenSlot& s = _slots[slot];
  if (s.generation != generation || (s.state != SlotState::Live && s.state != SlotState::PartDone)) return nullptr;
  return &s;
}

TweenId Tweens::IdOf(const TweenSlot& slot) const { return {slot.index, slot.generation}; }

Tween Tweens::HandleOf(uint32_t slot) { return Tween(*this, slot, _slots[slot].generation); }

// Takes a freed slot before growing the pool and fills in what all motions share. The caller must
// still set the ends and any setter, and then call Made, which may write at once.
uint32_t Tweens::Make(Node* node, TweenMotion motion, TweenWriter writer, TweenChannel channel, float seconds) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = _slots.Add();
  }
  TweenSlot& s = _slots[index];
  // The generation has to survive the reset: starting again at 0 would let an old handle match the
  // new tween.
  const uint32_t generation = s.generation;
  s = TweenSlot{};
  s.index = index;
  s.generation = generation;
  s.state = SlotState::Live;
  s.motion = motion;
  s.writer = writer;
  s.channel = channel;
  s.bound = node != nullptr;
  s.target = node;
  s.duration = DurationNanos(node ? node->Rt().GetLog() : CurrentLog(), seconds, "Tween");
  // New tweens wait here and not in _order, which the pass may be walking at this moment; the next
  // pass takes them over.
  _incoming.push_back(index);
  return index;
}

Tween Tweens::Made(uint32_t index) {
  // The handle is taken before the early write, because a setter called by that write can end the
  // tween. The caller then holds a handle whose generation no longer matches.
  TweenSlot& s = _slots[index];
  Tween handle = HandleOf(index);
  // duration 0: the end value now; OnDone comes in the tween pass
  if (s.duration == 0 && s.motion != TweenMotion::Chain && s.motion != TweenMotion::Wait) {
    if (Start(s) && Write(s)) s.instantWritten = true;
  }
  return handle;
}

// ---------------------------------------------------------------- making tweens

Tween Tweens::Move(Node& node, const Vec3& to, float seconds, Space space) {
  const uint32_t i = Make(&node, TweenMotion::Lerp, space == Space::World ? TweenWriter::Position : TweenWriter::LocalPosition,
                          TweenChannel::Position, seconds);
  // `from` stays unset: ReadStart takes it from the node when the tween starts, which for a
  // delayed one is after the delay.
  _slots[i].to = to;
  return Made(i);
}

// Only one component is tweened, so an x tween and a y tween on the same node can run together:
// Write reads the position afresh and replaces its own component.
Tween Tweens::MoveAxis(Node& node, Axis axis, float to, float seconds, Space space) {
  const uint32_t i = Make(&node, TweenMotion::Lerp,
                          space == Space::World ? TweenWriter::PositionAxis : TweenWriter::LocalPositionAxis,
                          TweenChannel::Position, seconds);
  _slots[i].axis = static_cast<uint8_t>(axis);
  _slots[i].to = to;
  return Made(i);
}

// The shortest turn blends quaternions; the other kind blends the three angles as plain numbers.
// From a start angle of 10 to 350 degrees the first turns 20 degrees back through 0, the second
// 340 degrees forward through 180.
Tween Tweens::Rotate(Node& node, const Vec3& eulerTo, float seconds, Turn turn, Space space) {
  const bool world = space == Space::World;
  uint32_t i;
  if (turn == Turn::Shortest) {
    i = Make(&node, TweenMotion::Slerp, world ? TweenWriter::Rotation : TweenWriter::LocalRotation,
             TweenChannel::Rotation, seconds);
    _slots[i].to = QuatValue(Quat::FromEuler(eulerTo));
  } else {
    i = Make(&node, TweenMotion::Lerp, world ? TweenWriter::Euler : TweenWriter::LocalEuler, TweenChannel::Rotation,
             seconds);
    _slots[i].to = eulerTo;
  }
  return Made(i);
}

Tween Tweens::Scale(Node& node, const Vec3& to, float seconds) {
  const uint32_t i = Make(&node, TweenMotion::Lerp, TweenWriter::LocalScale, TweenChannel::Scale, seconds);
  _slots[i].to = to;
  return Made(i);
}

Tween Tweens::Jump(Node& node, const Vec3& to, float power, int jumps, float seconds, Space space) {
  const uint32_t i = Make(&node, TweenMotion::Jump, space == Space::World ? TweenWriter::Position : TweenWriter::LocalPosition,
                          TweenChannel::Position, seconds);
  TweenSlot& s = _slots[i];
  s.to = to;
  s.power = power;
  // A count of 0 or less becomes one jump.
  s.jumps = std::max(jumps, 1);
  return Made(i);
}

Tween Tweens::MakeShake(Node& node, TweenWriter writer, float seconds, const Vec3& strength, int vibrato,
                        float randomness, bool fadeOut) {
  const TweenChannel channel = writer == TweenWriter::ShakePosition
                                   ? TweenChannel::Position
                                   : (writer == TweenWriter::ShakeRotation ? TweenChannel::Rotation : TweenChannel::Scale);
  const uint32_t i = Make(&node, TweenMotion::Shake, writer, channel, seconds);
  // The swings are drawn from the random generator once, at creation, so a restarted shake repeats
  // the same movement.
  _slots[i].shake = TweenMath::ShakeSwings(node.Rt().GetRng(), strength, vibrato, randomness, fadeOut);
  return Made(i);
}

Tween Tweens::ShakePosition(Node& node, float seconds, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(node, TweenWriter::ShakePosition, seconds, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeRotation(Node& node, float seconds, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(node, TweenWriter::ShakeRotation, seconds, strength, vibrato, randomness, fadeOut);
}

Tween Tweens::ShakeScale(Node& node, float seconds, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return MakeShake(node, TweenWriter::ShakeScale, seconds, strength, vibrato, randomness, fadeOut);
}


Tween Tweens::Property(Node& node, std::string_view property, const TweenValue& to, float seconds) {
  return Property(node, property, TweenValue{}, to, seconds);
}

// Both ends are checked before a slot is taken, so a wrong name or count logs an error and gives
// back an empty handle with nothing to clean up. An empty `from` is allowed and means the node's
// value at the start.
Tween Tweens::Property(Node& node, std::string_view property, const TweenValue& from, const TweenValue& to,
                       float seconds) {
  FoundProperty found = TweenProperties::Global().Find(property);
  if (!found) {
    node.Rt().GetLog().Error(fmt::format("Tween of '{}' on '{}': no such tween property", property, node.Path()));
    return {};
  }
  const TweenProperty& p = *found.property;
  TweenValue end, start;
  if (!TweenMath::FitToProperty(p, to, end) || (!from.Empty() && !TweenMath::FitToProperty(p, from, start))) {
    node.Rt().GetLog().Error(fmt::format("Tween of '{}' on '{}': the property takes {} numbers", property, node.Path(),
                                         ValueCount(p.kind)));
    return {};
  }
  // Rotations go by Slerp, for which `end` and `start` are already quaternions; getters and
  // setters of the property deal in euler degrees, and ReadStart and Write convert between the
  // two.
  const uint32_t i = Make(&node, p.kind == TweenValueKind::Rotation ? TweenMotion::Slerp : TweenMotion::Lerp,
                          TweenWriter::Property, p.channel, seconds);
  TweenSlot& s = _slots[i];
  s.property = std::move(found);
  s.to = end;
  if (!from.Empty()) {
    s.from = start;
    s.fromGiven = true;
  }
  return Made(i);
}

// The node is not written here, the setter does that. Binding to it still matters: the tween ends
// when the node is removed, and CancelOn and the other calls by target find it under `channel`.
Tween Tweens::Value(Node& node, TweenChannel channel, float from, float to, float seconds, std::function<void(float)> set) {
  const uint32_t i = Make(&node, TweenMotion::Lerp, TweenWriter::FloatSetter, channel, seconds);
  TweenSlot& s = _slots[i];
  s.from = from;
  s.to = to;
  s.fromGiven = true;
  s.setFloat = std::move(set);
  return Made(i);
}

Tween Tweens::Value(Node& node, TweenChannel channel, const Vec3& from, const Vec3& to, float seconds,
                    std::function<void(const Vec3&)> set) {
  const uint32_t i = Make(&node, TweenMotion::Lerp, TweenWriter::Vec3Setter, channel, seconds);
  TweenSlot& s = _slots[i];
  s.from = from;
  s.to = to;
  s.fromGiven = true;
  s.setVec3 = std::move(set);
  return Made(i);
}

Tween Tweens::Value(Node& node, TweenChannel channel, const Color& from, const Color& to, float seconds,
                    std::function<void(const Color&)> set) {
  const uint32_t i = Make(&node, TweenMotion::Lerp, TweenWriter::ColorSetter, channel, seconds);
  TweenSlot& s = _slots[i];
  s.from = from;
  s.to = to;
  s.fromGiven = true;
  s.setColor = std::move(set);
  return Made(i);
}

// With no node to belong to, this tween is not found by the calls that work by target, and a
// node's removal does not end it.
Tween Tweens::Number(float from, float to, float seconds, std::function<void(float)> set) {
  const uint32_t i = Make(nullptr, TweenMotion::Lerp, TweenWriter::FloatSetter, TweenChannel::None, seconds);
  TweenSlot& s = _slots[i];
  s.from = from;
  s.to = to;
  s.fromGiven = true;
  s.setFloat = std::move(set);
  return Made(i);
}

Tween Tweens::Wait(float seconds) {
  return Made(Make(nullptr, TweenMotion::Wait, TweenWriter::None, TweenChannel::None, seconds));
}

TweenChain Tweens::Chain() {
  // A chain's own duration stays 0, as its length comes from its parts; Made and OnTweens
  // therefore test for the Chain motion before they treat 0 as instant.
  const uint32_t i = Make(nullptr, TweenMotion::Chain, TweenWriter::None, TweenChannel::None, 0);
  TweenSlot& s = _slots[i];
  s.parts = std::make_unique<ChainGroups>();
  s.paused = true;  // waits for Play
  return TweenChain(Made(i));
}

// ---------------------------------------------------------------- one tween's life

template <class F>
bool Tweens::Call(TweenSlot& s, const char* what, F&& call) {
  if (s.owned && !s.owner) {  // what the callback would touch is gone
    End(s, true);
    return false;
  }
  // Runs user code under the failure guard. The text is built by a lambda, so a call that goes
  // well need not format it.
  const bool ok = GuardedWith([&] { return fmt::format("{} of {}", what, Describe(s)); }, std::forward<F>(call));
  // A callback that fails cancels its tween, and through End also the chain holding it, so it is
  // not called again on the next frame. The state test leaves alone a tween that the callback
  // itself has ended.
  if (!ok && s.state == SlotState::Live) End(s, true);
  // True needs both a clean run and a tween that is still there, so a caller may go on using the
  // slot only after true.
  return ok && (s.state == SlotState::Live || s.state == SlotState::PartDone);
}

// Fixes the start value and, for a turn, the path between the two quaternions. It must run again
// whenever `from` or `to` of a started turn changes, because ValueAt follows the stored path.
bool Tweens::Start(TweenSlot& s) {
  s.started = true;
  if (!ReadStart(s)) return false;
  if (s.motion == TweenMotion::Slerp) s.turn = TweenMath::MakeSlerpPath(QuatOf(s.from), QuatOf(s.to));
  return true;
}

// Takes the start value from the same place the writer will write to, in the form the motion
// blends: one number for an axis, a quaternion for a turn. False means the tween has ended.
bool Tweens::ReadStart(TweenSlot& s) {
  if (s.fromGiven || s.motion == TweenMotion::Wait || s.motion == TweenMotion::Chain) return true;
  Node* n = s.target.Get();
  if (!n) {
    End(s, true);
    return false;
  }
  switch (s.writer) {
    case TweenWriter::Position: s.from = n->Position(); break;
    case TweenWriter::LocalPosition: s.from = n->LocalPosition(); break;
    case TweenWriter::PositionAxis:
    case TweenWriter::LocalPositionAxis: {
      Vec3 p = s.writer == TweenWriter::PositionAxis ? n->Position() : n->LocalPosition();
      s.from = TweenMath::Component(p, static_cast<Axis>(s.axis));
      break;
    }
    case TweenWriter::LocalScale:
    case TweenWriter::ShakeScale: s.from = n->LocalScale(); break;
    case TweenWriter::Euler: s.from = n->Euler(); break;
    case TweenWriter::LocalEuler: s.from = n->LocalEuler(); break;
    case TweenWriter::Rotation: s.from = QuatValue(n->Rotation()); break;
    case TweenWriter::LocalRotation:
    case TweenWriter::ShakeRotation: s.from = QuatValue(n->LocalRotation()); break;
    case TweenWriter::ShakePosition: s.from = n->LocalPosition(); break;
    case TweenWriter::Property: {
      const TweenProperty& p = *s.property.property;
      TweenValue read;
      bool ok = false;
      Call(s, "reading the start value", [&] { ok = p.get(*n, s.property.argument, read); });
      // Call has already ended the tween if the getter failed, so this leaves before a second
      // message is logged.
      if (s.state != SlotState::Live) return false;
      if (!ok) {
        LogOf(s).Error(fmt::format("Tween of '{}' on '{}': the node has no such value", p.name, n->Path()));
        End(s, true);
        return false;
      }
      s.from = p.kind == TweenValueKind::Rotation ? QuatValue(Quat::FromEuler(read.AsVec3())) : read;
      break;
    }
    default: break;
  }
  return true;
}

// The value follows from `elapsed` alone, not from the value before it, so rounding does not pile
// up from frame to frame and a tween can run backward or be put at any time.
TweenValue Tweens::ValueAt(TweenSlot& s) const {
  const TweenMath::PassPoint at = TweenMath::PassAt(s.elapsed, s.duration, s.loops, s.loopMode, &s.passHint);
  switch (s.motion) {
    case TweenMotion::Lerp: return TweenMath::Lerp(s.from, s.to, Evaluate(s.ease, at.time, s.shape), at.increments);
    case TweenMotion::Slerp: {
      Quat q = TweenMath::Along(s.turn, Evaluate(s.ease, at.time, s.shape));
      // A repeat of the turn from a to b, as often as `increments` says, goes in front of this
      // pass's turn; the product is normalized to keep it a unit quaternion.
      if (at.increments != 0) q = (TweenMath::RepeatTurn(s.turn.a, s.turn.b, at.increments) * q).Normalized();
      return QuatValue(q);
    }
    case TweenMotion::Jump: {
      TweenValue p = TweenMath::Lerp(s.from, s.to, Evaluate(s.ease, at.time, s.shape), at.increments);
      // The arcs go on the y component and follow the plain pass time, so the ease bends the way
      // to the end but not the rhythm of the jumps.
      p.v[1] += TweenMath::JumpHeight(s.power, s.jumps, at.time);
      return p;
    }
    // This is an offset, not a place; Write adds it to the start value.
    case TweenMotion::Shake: return TweenMath::ShakeOffset(s.shake, at.time, s.ease, s.shape);
    default: return {};
  }
}

// Puts the current value where the writer says. False means the tween ended on the way, because
// its node is gone or the getter, setter or callback failed or cancelled it.
bool Tweens::Write(TweenSlot& s) {
  if (s.writer == TweenWriter::None) return true;
  const TweenValue v = ValueAt(s);
  Node* n = nullptr;
  if (s.bound) {
    n = s.target.Get();
    if (!n) {
      End(s, true);
      return false;
    }
  }
  switch (s.writer) {
    case TweenWriter::Position: n->SetPosition(v.AsVec3()); break;
    case TweenWriter::LocalPosition: n->SetLocalPosition(v.AsVec3()); break;
    case TweenWriter::PositionAxis: {
      // Read anew on each write, so whatever else moves the other two components is kept.
      Vec3 p = n->Position();
      TweenMath::Component(p, static_cast<Axis>(s.axis)) = v.v[0];
      n->SetPosition(p);
      break;
    }
    case TweenWriter::LocalPositionAxis: {
      Vec3 p = n->LocalPosition();
      TweenMath::Component(p, static_cast<Axis>(s.axis)) = v.v[0];
      n->SetLocalPosition(p);
      break;
    }
    case TweenWriter::LocalScale: n->SetLocalScale(v.AsVec3()); break;
    case TweenWriter::Euler: n->SetEuler(v.AsVec3()); break;
    case TweenWriter::LocalEuler: n->SetLocalEuler(v.AsVec3()); break;
    case TweenWriter::Rotation: n->SetRotation(QuatOf(v)); break;
    case TweenWriter::LocalRotation: n->SetLocalRotation(QuatOf(v)); break;
    // Each shake is laid on the stored start value and not on the node's present one; otherwise
    // the offsets would add up and the node would drift away.
    case TweenWriter::ShakePosition: n->SetLocalPosition(s.from.AsVec3() + v.AsVec3()); break;
    case TweenWriter::ShakeRotation: n->SetLocalRotation(QuatOf(s.from) * Quat::FromEuler(v.AsVec3())); break;
    case TweenWriter::ShakeScale: n->SetLocalScale(s.from.AsVec3() + v.AsVec3()); break;
    case TweenWriter::Property: {
      const TweenProperty& p = *s.property.property;
      // Back to euler degrees, which is what the property's setter takes.
      const TweenValue value = p.kind == TweenValueKind::Rotation ? TweenValue(QuatOf(v).ToEuler()) : v;
      bool ok = false;
      if (!Call(s, "writing the value", [&] { ok = p.set(*n, s.property.argument, value); })) return false;
      if (!ok) {
        LogOf(s).Error(fmt::format("Tween of '{}' on '{}': the node has no such value", p.name, n->Path()));
        End(s, true);
        return false;
      }
      break;
    }
    case TweenWriter::FloatSetter:
      if (s.setFloat) return Call(s, "the setter", [&] { s.setFloat(v.v[0]); });
      break;
    case TweenWriter::Vec3Setter:
      if (s.setVec3) return Call(s, "the setter", [&] { s.setVec3(v.AsVec3()); });
      break;
    case TweenWriter::ColorSetter:
      if (s.setColor) return Call(s, "the setter", [&] { s.setColor(v.AsColor()); });
      break;
    default: break;
  }
  return true;
}

// The value goes out first, so OnStep sees the node already moved.
bool Tweens::Step(TweenSlot& s) {
  if (!Write(s)) return false;
  if (!s.onStep) return true;
  auto step = s.onStep;  // the callback may replace itself
  return Call(s, "OnStep", step);
}

// Gives back the part of `step` left over when the tween completes, and -1 while it has not
// completed or when it was ended. AdvanceChain hands that rest to its next group: with 0.05 s to
// go and a step of 0.1 s, 0.05 s is returned.
int64_t Tweens::Advance(TweenSlot& s, int64_t step) {
  if (s.Orphaned()) {
    End(s, true);
    return -1;
  }
  if (s.backward) {
    // A tween can be sent backward before it has moved at all, and the write below needs a start
    // value.
    if (!s.started && !Start(s)) return -1;
    s.instantWritten = false;
    s.elapsed -= step;
    if (s.elapsed > 0) {
      Step(s);
      return -1;
    }
    // Going past the start stops at 0 and writes the start value. The tween then stays alive and
    // paused, so it can be played again through its handle, and -1 keeps a chain from taking it as
    // done.
    s.elapsed = 0;
    if (!Step(s)) return -1;
    s.backward = false;
    s.paused = true;  // waits at its start
    if (s.onRewound) {
      auto rewound = s.onRewound;
      Call(s, "OnRewound", rewound);
    }
    return -1;
  }
  if (s.delayLeft > 0) {
    if (step < s.delayLeft) {
      s.delayLeft -= step;
      return -1;
    }
    // Only the rest of the step goes into the motion: with 0.1 s of delay left and a step of 0.25
    // s, the tween moves by 0.15 s in this frame.
    step -= s.delayLeft;
    s.delayLeft = 0;
  }
  if (!s.started && !Start(s)) return -1;
  // The end value is already out, so there is only the completion to report, and no time is used
  // up.
  if (s.instantWritten) {
    s.instantWritten = false;
    Complete(s);
    return step;
  }
  const int64_t total = s.Total();
  s.elapsed += step;
  int64_t left = -1;
  // A total of -1 means looping for ever and does not get in here. Otherwise `elapsed` is cut to
  // the total, so the last write lands exactly on the end.
  if (total >= 0 && s.elapsed >= total) {
    left = s.elapsed - total;
    s.elapsed = total;
  }
  if (!Step(s)) return -1;
  if (left >= 0) Complete(s);
  return left;
}

// Groups run one after another, the parts of a group side by side, each with the same time. The
// while loop lets one frame finish several groups, so no time is lost at their borders.
int64_t Tweens::AdvanceChain(TweenSlot& chain, int64_t step) {
  const TweenId self = IdOf(chain);
  ChainGroups& g = *chain.parts;
  int64_t remaining = step;
  while (g.current < g.groups.size()) {
    bool groupDone = true;
    int64_t leftover = remaining;
    for (size_t k = 0; k < g.groups[g.current].size(); ++k) {
      TweenSlot* part = Find(g.groups[g.current][k]);
      // Parts that have ended or completed do not hold the group up; a paused one does, until it
      // is resumed.
      if (!part || part->state == SlotState::PartDone) continue;
      if (part->paused) {
        groupDone = false;
        continue;
      }
      const int64_t left = Advance(*part, remaining);
      // The chain is looked up by id because a part's callback may have cancelled it. Its slot is
      // not freed during the pass, so `g` can still be read up to this check.
      if (!Find(self)) return -1;  // a callback ended the chain
      if (left < 0) {
        groupDone = false;
      } else {
        // The part that finishes last sets what remains: if two parts leave 0.06 s and 0.02 s, the
        // next group starts with 0.02 s.
        leftover = std::min(leftover, left);
      }
    }
    if (!groupDone) return -1;
    ++g.current;
    remaining = leftover;
  }
  Complete(chain);
  return remaining;
}

void Tweens::Complete(TweenSlot& s) {
  if (s.held) {
    // A part is not ended but set aside with its id and callback intact, which is what allows
    // RestartSlot to bring it back.
    s.state = SlotState::PartDone;
    if (!s.onDone) return;
    auto done = s.onDone;  // kept: the chain may restart this part
    Call(s, "OnDone", done);
    return;
  }
  // Moved out and called after End, so inside OnDone the tween's own handle no longer matches, and
  // a new tween made there meets a finished one.
  auto done = std::move(s.onDone);
  End(s, false);
  if (done) Call(s, "OnDone", done);
}

void Tweens::End(TweenSlot& s, bool cancelled) {
  // A second call does nothing, so the paths that meet here may each end the same tween.
  if (s.state != SlotState::Live && s.state != SlotState::PartDone) return;
  // State and generation change before anything else is ended. A part that cancels its chain is
  // then no longer found when the chain ends its parts, and the two do not call each other for
  // ever.
  s.state = SlotState::Ended;
  ++s.generation;
  _ended = true;
  if (s.parts) {
    for (auto& group : s.parts->groups)
      for (TweenId id : group)
        if (TweenSlot* part = Find(id)) End(*part, false);
  }
  // A chain cannot go on without a part that was cancelled, so it ends too, with all its other
  // parts. Parts ended by their chain come with `cancelled` false and do not reach back to it.
  if (cancelled && s.held) {
    if (TweenSlot* chain = Find(s.chain)) End(*chain, true);
  }
}

// Jumps to the end, with the last value written and OnStep and OnDone called. For a chain, the
// live parts from the current group on are finished in order, so their end values and callbacks
// come in the order of playing.
void Tweens::FinishSlot(TweenSlot& s) {
  if (s.motion == TweenMotion::Chain) {
    const TweenId self = IdOf(s);
    ChainGroups& g = *s.parts;
    for (; g.current < g.groups.size(); ++g.current) {
      for (size_t k = 0; k < g.groups[g.current].size(); ++k) {
        TweenSlot* part = Find(g.groups[g.current][k]);
        if (part && part->state == SlotState::Live) FinishSlot(*part);
        // A part's OnDone can cancel the chain, after which neither the remaining parts nor the
        // chain's own OnDone may run.
        if (!Find(self)) return;
      }
    }
    Complete(s);
    return;
  }
  if (!s.started && !Start(s)) return;
  if (!s.Finite()) s.loops = 1;  // a tween looping for ever ends at the end of a forward pass
  // For 3 loops of 0.5 s this is 1.5 s, so the loop mode decides which value the tween ends on.
  s.elapsed = s.Total();
  s.delayLeft = 0;
  s.backward = false;
  s.instantWritten = false;
  if (!Step(s)) return;
  Complete(s);
}

void Tweens::RestartSlot(TweenSlot& s) {
  if (s.motion == TweenMotion::Chain) {
    ChainGroups& g = *s.parts;
    // From the last part to the first: when two parts drive the same value, the start of the
    // earlier one is written last and stays.
    for (auto group = g.groups.rbegin(); group != g.groups.rend(); ++group) {
      for (auto id = group->rbegin(); id != group->rend(); ++id) {
        TweenSlot* part = Find(*id);
        if (!part) continue;
        part->state = SlotState::Live;
        RestartSlot(*part);
        part->instantWritten = false;  // a part of duration 0 writes when its group starts
      }
    }
    g.current = 0;
    s.paused = false;
    return;
  }
  s.elapsed = 0;
  s.delayLeft = s.delay;
  s.backward = false;
  s.paused = false;
  s.instantWritten = false;
  // Without a start value nothing has been written that would need taking back.
  if (!s.started) return;
  // An instant tween on its own shows its end value straight away, as in Made, and reports in the
  // next pass. With a delay, or inside a chain, it goes back to its start value and waits.
  if (s.duration == 0 && s.delay == 0 && !s.held) {
    if (Write(s)) s.instantWritten = true;
    return;
  }
  // The node shows the start value at once, also while a delay is still running.
  WriteStartValue(s);
}

void Tweens::WriteStartValue(TweenSlot& s) {
  if (s.motion == TweenMotion::Shake) {
    Write(s);  // at elapsed 0 a shake sits on its start value
    return;
  }
  // At duration 0 the timeline has no moment before its end. Lending it one nanosecond with
  // `elapsed` 0 makes ValueAt give the start of the first pass; both numbers are put back
  // afterwards.
  const int64_t keep = s.duration, elapsed = s.elapsed;
  s.duration = 1;  // a timeline with room for a start
  s.elapsed = 0;
  Write(s);
  s.duration = keep;
  s.elapsed = elapsed;
}

void Tweens::ExtendSlot(TweenSlot& s, const TweenValue& newEnd, float newDuration) {
  if (s.motion != TweenMotion::Lerp && s.motion != TweenMotion::Slerp && s.motion != TweenMotion::Jump) {
    LogOf(s).Warning(fmt::format("ExtendEnd of {}: only moves, turns, scales and values can be extended", Describe(s)));
    return;
  }
  const bool rotation = s.motion == TweenMotion::Slerp;
  // A turn is stored as four numbers but its new end comes as three euler angles. A colour also
  // accepts three, which AsColor makes opaque.
  if (newEnd.count != (rotation ? 3 : s.to.count) && !(s.to.count == 4 && newEnd.count == 3)) {
    LogOf(s).Error(fmt::format("ExtendEnd of {}: the new end has {} numbers", Describe(s), newEnd.count));
    return;
  }
  // Worked out before `to` and `duration` change, since it depends on both.
  const TweenValue current = ValueAt(s);
  s.to = rotation ? QuatValue(Quat::FromEuler(newEnd.AsVec3())) : (s.to.count == 4 ? TweenValue(newEnd.AsColor()) : newEnd);
  s.duration = DurationNanos(LogOf(s), newDuration, "ExtendEnd");
  s.elapsed = 0;
  s.delayLeft = 0;
  s.backward = false;
  s.paused = false;
  s.instantWritten = false;
  if (s.started) {
    // A tween that was given its start has no node value to read back, so it goes on from where it
    // stood: going from 0 to 10 and now at 4, it runs from 4 to the new end. Others read their
    // node again in Start.
    if (s.fromGiven) s.from = current;
    if (!Start(s)) return;  // the node's value as it is now
  }
  // A new duration of 0 acts as in Made: the end value now, the report in the next pass.
  if (s.duration == 0 && !s.held && (s.started || Start(s)) && Write(s)) s.instantWritten = true;
}

// Takes back the early write of a tween of duration 0, leaving it as if it had not begun.
void Tweens::UndoInstantWrite(TweenSlot& s) {
  if (!s.instantWritten) return;
  s.instantWritten = false;
  WriteStartValue(s);                   // the value the end value replaced
  if (!s.fromGiven) s.started = false;  // read again when it really starts
}

// ---------------------------------------------------------------- control by target

template <class F>
int Tweens::ForTarget(const Node& node, TweenChannel channel, F&& act) {
  // Ids are gathered first, because acting on a tween can run callbacks that make or end others
  // and change both lists.
  std::vector<TweenId> matches;
  auto collect = [&](uint32_t index) {
    const TweenSlot& s = _slots[index];
    if (s.state != SlotState::Live || !s.bound || s.target.Get() != &node) return;
    if (channel != TweenChannel::All && s.channel != channel) return;
    matches.push_back({index, s.generation});
  };
  for (uint32_t index : _order) collect(index);
  for (uint32_t index : _incoming) collect(index);
  int count = 0;
  for (TweenId id : matches) {
    // Looked up again, as an earlier action may have ended this one. Cancelling one part of a
    // chain takes its other parts along, and those are then not counted.
    if (TweenSlot* s = Find(id); s && s->state == SlotState::Live) {
      act(*s);
      ++count;
    }
  }
  return count;
}

// Cancelling runs no OnDone. If the match is a part of a chain, the whole chain ends with it.
int Tweens::CancelOn(const Node& node, TweenChannel channel) {
  return ForTarget(node, channel, [&](TweenSlot& s) { End(s, true); });
}

int Tweens::FinishOn(const Node& node, TweenChannel channel) {
  return ForTarget(node, channel, [&](TweenSlot& s) { FinishSlot(s); });
}

int Tweens::RestartOn(const Node& node, TweenChannel channel) {
  return ForTarget(node, channel, [&](TweenSlot& s) { RestartSlot(s); });
}

int Tweens::PauseOn(const Node& node, TweenChannel channel) {
  return ForTarget(node, channel, [](TweenSlot& s) { s.paused = true; });
}

int Tweens::ResumeOn(const Node& node, TweenChannel channel) {
  return ForTarget(node, channel, [](TweenSlot& s) { s.paused = false; });
}

// Walks the whole pool, so the cost grows with the most slots ever used. Chains, their live parts
// and paused tweens count; completed parts do not.
size_t Tweens::AliveCount() const {
  size_t count = 0;
  for (uint32_t i = 0; i < _slots.Size(); ++i)
    if (_slots[i].state == SlotState::Live) ++count;
  return count;
}

// ---------------------------------------------------------------- the pass

void Tweens::OnTweens(Runtime& runtime, float, float /*realDt*/) {
  const Clock& clock = runtime.GetClock();
  const int64_t gameStep = clock.DtNanos();
  const int64_t realStep = clock.RealDtNanos();  // exact: real-time tweens end on exact frames

  if (!_incoming.empty()) {
    _order.insert(_order.end(), _incoming.begin(), _incoming.end());
    _incoming.clear();
  }
  // While this is set, OnNodesRemoved may mark slots but not compact, as the loop below holds
  // references into them and walks _order.
  _inPass = true;
  const size_t count = _order.size();  // tweens made by callbacks wait for the next pass
  for (size_t i = 0; i < count; ++i) {
    TweenSlot& s = _slots[_order[i]];
    // Parts are skipped here because their chain advances them; otherwise they would move twice a
    // frame.
    if (s.state != SlotState::Live || s.held || s.paused) continue;
    const int64_t step = s.realTime ? realStep : gameStep;
    // time stands still; only a tween of duration 0 still reports
    if (step == 0 && (s.motion == TweenMotion::Chain || s.duration != 0 || s.delayLeft != 0)) continue;
    if (s.motion == TweenMotion::Chain) {
      AdvanceChain(s, step);
    } else {
      Advance(s, step);
    }
  }
  _inPass = false;

  // Tracks come after the tweens, so where both write the same property in a frame, the track's
  // value stays.
  const size_t tracks = _tracks.size();  // tracks started by these signals join the next pass
  for (size_t i = 0; i < tracks; ++i) {
    if (TweenTrack* track = _tracks[i].Get()) track->Advance(track->realTime ? realStep : gameStep);
  }
  // Decided after the signals: a track that a handler has started again is playing and keeps its
  // place. Clearing _queued lets PlayTrack add a stopped one later.
  std::erase_if(_tracks, [](const Ref<TweenTrack>& t) {
    if (t && !t->Playing()) t->_queued = false;
    return !t || !t->_queued;
  });

  if (_ended) Compact();
}

void Tweens::PlayTrack(TweenTrack& track) {
  // One entry per track, else a track played twice would advance twice in a pass.
  if (track._queued) return;
  track._queued = true;
  _tracks.emplace_back(&track);
}

void Tweens::OnNodesRemoved(Runtime&, std::span<Node* const>) {
  // the removed nodes' handles are already empty (and their attachments'): their tweens go without a word
  auto cancel = [&](uint32_t index) {
    TweenSlot& s = _slots[index];
    if (s.Orphaned() && (s.state == SlotState::Live || s.state == SlotState::PartDone)) End(s, true);
  };
  for (uint32_t index : _order) cancel(index);
  for (uint32_t index : _incoming) cancel(index);
  // Outside the pass nobody would tidy up until the next one, so it is done here; inside, OnTweens
  // does it at its end.
  if (_ended && !_inPass) Compact();
}

void Tweens::Compact() {
  _ended = false;
  // destroyed after the lists are whole again (captures may do anything); the buffer is kept
  // for its capacity, and a compaction started by a capture gets a fresh one
  std::vector<TweenSlot> dead;
  dead.swap(_retired);
  auto retire = [&](uint32_t index) {
    TweenSlot& s = _slots[index];
    if (s.state != SlotState::Ended) return false;
    const uint32_t generation = s.generation;
    // The whole slot is moved out, so its callbacks and what they captured are destroyed in
    // dead.clear() and not while the lists are being edited.
    dead.push_back(std::move(s));
    s = TweenSlot{};
    s.generation = generation;
    _free.push_back(index);
    return true;
  };
  // `retire` both frees the slot and tells erase_if to drop its index. An index stands in one of
  // the two lists at a time, so a slot goes to _free once.
  std::erase_if(_order, retire);
  std::erase_if(_incoming, retire);
  dead.clear();
  _retired.swap(dead);
}

// ---------------------------------------------------------------- types

void RegisterTweenTypes(TypeRegistry& registry) {
  registry.Add<TweenTrack>("TweenTrack")
      .Method("PlayForward", &TweenTrack::PlayForward)
      .Method("PlayBackward", &TweenTrack::PlayBackward)
      .Method("Restart", &TweenTrack::Restart)
      .Method("Rewind", &TweenTrack::Rewind)
      .Method("Pause", &TweenTrack::Pause);
}

// ---------------------------------------------------------------- short forms

namespace Animate {

// These short forms find the Tweens system through the node's runtime, so the caller needs nothing
// but the node.
Tween Move(Node& node, const Vec3& to, float seconds, Space space) {
  return Tweens::Of(node.Rt()).Move(node, to, seconds, space);
}
Tween MoveAxis(Node& node, Axis axis, float to, float seconds, Space space) {
  return Tweens::Of(node.Rt()).MoveAxis(node, axis, to, seconds, space);
}
Tween Rotate(Node& node, const Vec3& eulerTo, float seconds, Turn turn, Space space) {
  return Tweens::Of(node.Rt()).Rotate(node, eulerTo, seconds, turn, space);
}
Tween Scale(Node& node, const Vec3& to, float seconds) { return Tweens::Of(node.Rt()).Scale(node, to, seconds); }
Tween Jump(Node& node, const Vec3& to, float power, int jumps, float seconds, Space space) {
  return Tweens::Of(node.Rt()).Jump(node, to, power, jumps, seconds, space);
}
Tween ShakePosition(Node& node, float seconds, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return Tweens::Of(node.Rt()).ShakePosition(node, seconds, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Node& node, float seconds, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return Tweens::Of(node.Rt()).ShakeRotation(node, seconds, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Node& node, float seconds, const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
  return Tweens::Of(node.Rt()).ShakeScale(node, seconds, strength, vibrato, randomness, fadeOut);
}
Tween Property(Node& node, std::string_view property, const TweenValue& to, float seconds) {
  return Tweens::Of(node.Rt()).Property(node, property, to, seconds);
}
Tween Value(Node& node, TweenChannel channel, float from, float to, float seconds, std::function<void(float)> set) {
  return Tweens::Of(node.Rt()).Value(node, channel, from, to, seconds, std::move(set));
}
Tween Value(Node& node, TweenChannel channel, const Vec3& from, const Vec3& to, float seconds,
            std::function<void(const Vec3&)> set) {
  return Tweens::Of(node.Rt()).Value(node, channel, from, to, seconds, std::move(set));
}
Tween Value(Node& node, TweenChannel channel, const Color& from, const Color& to, float seconds,
            std::function<void(const Color&)> set) {
  return Tweens::Of(node.Rt()).Value(node, channel, from, to, seconds, std::move(set));
}

Tween Number(float from, float to, float seconds, std::function<void(float)> set) {
  // There is no node to lead to a runtime, so the current one is used; without it the call logs an
  // error and returns an empty handle.
  Runtime* rt = CurrentRuntime();
  if (!rt) {
    CurrentLog().Error("Animate::Number: no game is running");
    return {};
  }
  return Tweens::Of(*rt).Number(from, to, seconds, std::move(set));
}

TweenChain Chain() {
  // Needs a running game for the same reason as Number.
  Runtime* rt = CurrentRuntime();
  if (!rt) {
    CurrentLog().Error("Animate::Chain: no game is running");
    return {};
  }
  return Tweens::Of(*rt).Chain();
}

}  // namespace Animate

}  // namespace Engine
