// Tweens: the engine system that advances every tween in the frame's tween pass, and the
// short forms in namespace Animate that reach it through the node's game.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenSlot.h"
#include "engine/tween/TweenValue.h"

namespace Engine {

class Runtime;
class TypeRegistry;
class TweenTrack;

// Registers the attachment classes of this area (TweenTrack) for scene and template files.
void RegisterTweenTypes(TypeRegistry& registry);

// Rules:
//  - Game-time tweens advance by the frame's dt (at time scale 0 they stand still), real-time
//    ones by the unscaled real dt.
//  - A tween bound to a node is cancelled, without callbacks, when the node is removed;
//    it keeps running while the node is switched off.
//  - A tween starts at the first tween pass after it was made: its start value is read then
//    (after its delay). Duration 0 writes the end value at once, as it is made; its OnDone
//    runs in the next tween pass (this frame's, when made before it).
//  - Tweens run in creation order, so of two tweens on one channel of one node, the one made
//    later wins within a frame.
//  - Every callback and setter is guarded: a failure is logged with the tween's node and
//    channel, and that tween is cancelled (an OnDone failure is only logged).
class Tweens final : public EngineSystem, public Trackable {
 public:
  Tweens();
  ~Tweens() override;
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;

  static Tweens& Of(Runtime& runtime);

  // moves, turns and scales of a node
  Tween Move(Node& node, const Vec3& to, float seconds, Space space = Space::World);
  Tween MoveAxis(Node& node, Axis axis, float to, float seconds, Space space = Space::World);
  Tween Rotate(Node& node, const Vec3& eulerTo, float seconds, Turn turn = Turn::Shortest, Space space = Space::World);
  Tween Scale(Node& node, const Vec3& to, float seconds);
  // `jumps` arcs of height `power` on the way to `to` (arcs follow time, the way follows the ease).
  Tween Jump(Node& node, const Vec3& to, float power, int jumps, float seconds, Space space = Space::World);
  // Shakes around the local value the node has when the shake starts, and ends back on it.
  // strength: the largest offset per axis (units, degrees or scale); vibrato: how many times
  // it swings over the whole shake (at least 1); randomness: 0 to 180, how far each swing's
  // size may wander (0: exact alternation; 90: anywhere between 0 and full; 180: either way);
  // fadeOut: the swings shrink evenly to nothing. Drawn from the game's random source when made.
  Tween ShakePosition(Node& node, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  Tween ShakeRotation(Node& node, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  Tween ShakeScale(Node& node, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);

  // A registered property ("alpha", "fill", "materialNumber:_HsvShift"), from its current value.
  // An unknown property, or a value of the wrong size, logs an error and gives an empty handle.
  Tween Property(Node& node, std::string_view property, const TweenValue& to, float seconds);
  Tween Property(Node& node, std::string_view property, const TweenValue& from, const TweenValue& to, float seconds);

  // Values written through a setter, bound to a node and a channel (so control by target finds them).
  Tween Value(Node& node, TweenChannel channel, float from, float to, float seconds, std::function<void(float)> set);
  Tween Value(Node& node, TweenChannel channel, const Vec3& from, const Vec3& to, float seconds,
              std::function<void(const Vec3&)> set);
  Tween Value(Node& node, TweenChannel channel, const Color& from, const Color& to, float seconds,
              std::function<void(const Color&)> set);
  // A plain number bound to nothing.
  Tween Number(float from, float to, float seconds, std::function<void(float)> set);
  // Time only (chains, waits with an OnDone).
  Tween Wait(float seconds);
  TweenChain Chain();

  // Control by target: the tweens bound to `node`, on one channel or all. Each answers how many it touched.
  int CancelOn(const Node& node, TweenChannel channel = TweenChannel::All);
  int FinishOn(const Node& node, TweenChannel channel = TweenChannel::All);
  int RestartOn(const Node& node, TweenChannel channel = TweenChannel::All);
  int PauseOn(const Node& node, TweenChannel channel = TweenChannel::All);
  int ResumeOn(const Node& node, TweenChannel channel = TweenChannel::All);
  // Tweens not ended yet (chains count once, parts too).
  size_t AliveCount() const;

  void OnTweens(Runtime& runtime, float dt, float realDt) override;
  void OnNodesRemoved(Runtime& runtime, std::span<Node* const> nodes) override;

 private:
  friend class Tween;
  friend class TweenChain;
  friend class TweenTrack;

  TweenSlot* Find(uint32_t slot, uint32_t generation);
  TweenSlot* Find(TweenId id) { return Find(id.slot, id.generation); }
  Tween HandleOf(uint32_t slot);
  TweenId IdOf(const TweenSlot& slot) const;
  // A new live slot; bound to `node` when given.
  uint32_t Make(Node* node, TweenMotion motion, TweenWriter writer, TweenChannel channel, float seconds);
  Tween Made(uint32_t slot);
  Tween MakeShake(Node& node, TweenWriter writer, float seconds, const Vec3& strength, int vibrato, float randomness,
                  bool fadeOut);

  // the life of one tween
  bool Start(TweenSlot& s);
  bool ReadStart(TweenSlot& s);
  TweenValue ValueAt(TweenSlot& s) const;
  bool Write(TweenSlot& s);
  bool Step(TweenSlot& s);
  int64_t Advance(TweenSlot& s, int64_t step);
  int64_t AdvanceChain(TweenSlot& chain, int64_t step);
  void Complete(TweenSlot& s);
  void End(TweenSlot& s, bool cancelled);
  void FinishSlot(TweenSlot& s);
  void RestartSlot(TweenSlot& s);
  void ExtendSlot(TweenSlot& s, const TweenValue& newEnd, float newDuration);
  void UndoInstantWrite(TweenSlot& s);
  void WriteStartValue(TweenSlot& s);
  template <class F>
  bool Call(TweenSlot& s, const char* what, F&& call);
  template <class F>
  int ForTarget(const Node& node, TweenChannel channel, F&& act);
  void Compact();

  // tracks advance after the tweens, in the order they started playing
  void PlayTrack(TweenTrack& track);
  // Where the real clock stood at the last pass (or when this system was made).

  TweenSlotPool _slots;
  std::vector<uint32_t> _free;
  std::vector<TweenSlot> _retired;  // Compact's buffer, kept for its capacity
  std::vector<uint32_t> _order;     // live slots in creation order
  std::vector<uint32_t> _incoming;  // made since the last pass began
  std::vector<Ref<TweenTrack>> _tracks;
  bool _inPass = false;
  bool _ended = false;  // some slot ended since the last compaction
};

// Short forms on the game that owns the node (or the running game, for plain numbers).
namespace Animate {
Tween Move(Node& node, const Vec3& to, float seconds, Space space = Space::World);
Tween MoveAxis(Node& node, Axis axis, float to, float seconds, Space space = Space::World);
Tween Rotate(Node& node, const Vec3& eulerTo, float seconds, Turn turn = Turn::Shortest, Space space = Space::World);
Tween Scale(Node& node, const Vec3& to, float seconds);
Tween Jump(Node& node, const Vec3& to, float power, int jumps, float seconds, Space space = Space::World);
Tween ShakePosition(Node& node, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Node& node, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeScale(Node& node, float seconds, const Vec3& strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween Property(Node& node, std::string_view property, const TweenValue& to, float seconds);
Tween Value(Node& node, TweenChannel channel, float from, float to, float seconds, std::function<void(float)> set);
Tween Value(Node& node, TweenChannel channel, const Vec3& from, const Vec3& to, float seconds,
            std::function<void(const Vec3&)> set);
Tween Value(Node& node, TweenChannel channel, const Color& from, const Color& to, float seconds,
            std::function<void(const Color&)> set);
// On the running game; an empty handle and an error line when no game runs.
Tween Number(float from, float to, float seconds, std::function<void(float)> set);
TweenChain Chain();
}  // namespace Animate

}  // namespace Engine
