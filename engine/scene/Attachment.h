// Attachment: the base of everything placed on a scene node. The runtime calls its hooks in
// the order the frame lays down (see engine/runtime/FrameOrder.h):
//   created       once, the first time its node is on in the tree
//   switched on   every time it becomes live (created, enabled, node on in tree, not removed)
//   switched off  every time it stops being live
//   first frame   once, at the first first-run pass after it became live
//   frame / after frame / physics step   when asked for with Wants(), once it has had its first frame
//   discarded     at the end-of-frame flush that removes it; only if created ran
// and, from the engine's facilities: contacts and zones, pointer presses, animation events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace Engine {

class Node;
class Runtime;
class Shape;
struct Contact;
struct PointerEvent;

enum class ZonePhase : uint8_t { Enter, Stay, Exit };
enum class PointerPhase : uint8_t { Down, Drag, Up };

enum class AppEvent : uint8_t { Quit, FocusLost, FocusGained, Paused, Resumed };
std::string_view AppEventName(AppEvent event);

enum TickMask : uint8_t { TickNone = 0, TickFrame = 1, TickAfterFrame = 2, TickPhysicsStep = 4 };
constexpr TickMask operator|(TickMask a, TickMask b) { return static_cast<TickMask>(static_cast<uint8_t>(a) | b); }

class Attachment : public Trackable {
 public:
  Attachment() = default;
  Attachment(const Attachment&) = delete;
  Attachment& operator=(const Attachment&) = delete;
  ~Attachment() override = default;

  Node& GetNode() const { return *_node; }
  Runtime& Rt() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Created, enabled, node on in tree and not removed.
  bool Live() const { return _live; }
  bool Created() const { return _created; }
  bool Removing() const { return _removeRequested; }
  // Deferred to the end-of-frame flush, like Node::Discard. Overrides may act at once as
  // well (a collision shape stops being hit from the call on), then call this.
  virtual void Remove();

  // Opts in to every-frame hooks; may be called from the constructor or any hook.
  void Wants(TickMask mask);
  TickMask Ticks() const { return _ticks; }

  // Timed routines owned by this attachment: they run until they return, are stopped, or
  // this attachment is removed (then no more of their code runs). Switching the node off
  // does not stop them unless started with stopWhenOff.
  RoutineId Start(Routine routine, bool stopWhenOff = false);
  void Stop(RoutineId id);
  void StopAll();

  // The registered class name ("ObjectPoolManager"), or the C++ type's simple name.
  std::string ClassName() const;
  uint64_t CreationIndex() const { return _creationIndex; }

 protected:
  virtual void OnCreated() {}
  virtual void OnSwitchedOn() {}
  virtual void OnSwitchedOff() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame(float /*dt*/) {}
  virtual void OnAfterFrame(float /*dt*/) {}
  virtual void OnPhysicsStep(float /*step*/) {}
  virtual void OnDiscarded() {}
  virtual void OnAppEvent(AppEvent /*event*/) {}
  // Physics: a contact of a shape on this node with another, after a fixed step.
  virtual void OnContact(const Contact& /*contact*/) {}
  // Physics: another shape entering, staying in or leaving a zone shape, either one on this node.
  virtual void OnZone(ZonePhase /*phase*/, Shape& /*other*/) {}
  // Input: the primary pointer pressed on this node's shape, dragged while held, released.
  virtual void OnPointer(PointerPhase /*phase*/, const PointerEvent& /*event*/) {}
  // Animation: a named event of a clip playing on this node ("OnEvent", "Strike").
  virtual void OnMotionEvent(std::string_view /*function*/, std::string_view /*argument*/) {}

 private:
  friend class Runtime;
  friend class EngineSystem;
  friend class Node;
  friend class NodeFileBuilder;
  friend class RoutineScheduler;

  Node* _node = nullptr;
  uint64_t _creationIndex = 0;
  TickMask _ticks = TickNone;
  bool _enabled = true;
  bool _created = false;
  bool _live = false;
  bool _firstFrameDone = false;
  bool _firstFrameQueued = false;
  bool _removeRequested = false;
  bool _gone = false;  // taken out at a flush; hooks never run again
  std::vector<RoutineId> _routines;
};

}  // namespace Engine
