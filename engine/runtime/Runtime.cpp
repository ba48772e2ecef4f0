// Runtime: node ownership, life-cycle hooks, the frame passes, the flush and scene switches.
#include "engine/runtime/Runtime.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "engine/core/Failure.h"
#include "engine/core/ProcessState.h"
#include "engine/runtime/StandardSystems.h"
#include "engine/scene/NodeFile.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/storage/MemoryPrefStore.h"

namespace Engine {

namespace {
// Owns the node tree and drives attachments through their lives: Refresh turns enabled and in-tree
// state into hooks, RunFrame walks the passes, and Flush ends what was asked to go. Additions and
// requests are queued and taken up at fixed points, so a list keeps its shape while it is walked.
// A node's _building flag holds hooks back until its tree is complete; _shelving builds prototypes
// that stay outside the runtime's lists. The lists hold raw pointers, so ForgetGone and the flush
// must drop entries before the memory is freed.
Runtime* gCurrent = nullptr;

// Used when the options name no root. A variable that is set but empty counts as unset, and
// "assets" is looked for in the working directory, so the result depends on where the process was
// started.
std::filesystem::path DefaultAssetRoot() {
  if (const char* env = std::getenv("ORECREW_ASSETS"); env && *env) return env;
  if (std::filesystem::is_directory("assets")) return "assets";
  return ORECREW_SOURCE_ASSETS;
}

std::string HookContext(const char* hook, const Attachment& a) {
  return fmt::format("{} of {} on '{}'", hook, a.ClassName(), a.GetNode().Path());
}

// Nodes and attachments draw from one counter, so two listed attachments never tie.
bool ByCreation(const Attachment* a, const Attachment* b) { return a->CreationIndex() < b->CreationIndex(); }
}  // namespace

Runtime* CurrentRuntime() { return gCurrent; }
Log* CurrentRuntimeLog() { return gCurrent ? &gCurrent->GetLog() : nullptr; }
Runtime* Runtime::Current() { return gCurrent; }

// The former current runtime is remembered before it is replaced, so nested runtimes behave like a
// stack that the destructor unwinds. The standard systems go in last, when the log, clock, assets
// and prefs are in place.
Runtime::Runtime(RuntimeOptions options)
    : _options(std::move(options)), _rng(_options.seed), _routines(_clock) {
  if (_options.consoleLog) _log.AddSink(std::make_shared<ConsoleSink>(_options.consoleLevel));
  _clock.SetWallClock(_options.wallClock, _options.epochUnixNanos, _options.utcOffsetMinutes);
  _previous = gCurrent;
  gCurrent = this;
  _assets = std::make_unique<Assets>(_options.assetRoot.empty() ? DefaultAssetRoot() : _options.assetRoot, _log);
  _assets->SetDrawingData(_options.drawingData);
  if (_options.prefs) {
    _prefs = std::move(_options.prefs);
  } else if (_options.prefsFactory) {
    _prefs = _options.prefsFactory(_log);
  }
  // Also covers a factory that returned null: DispatchAppEvents and the destructor call _prefs
  // without a check.
  if (!_prefs) _prefs = std::make_unique<MemoryPrefStore>();
  InstallStandardSystems(*this);
}

// Hooks run during teardown may create new roots, hence up to four rounds of discard and flush;
// what is left after that is freed without hooks. The systems must outlive the nodes, because both
// Flush and FreeSubtree report removed nodes to them.
Runtime::~Runtime() {
  // discard everything with its hooks, so subscribers leave the process-wide bus
  for (int round = 0; round < 4 && !_roots.empty(); ++round) {
    const auto roots = _roots;
    for (Node* root : roots) root->Discard();
    Flush();
  }
  for (Node* root : std::vector<Node*>(_roots)) FreeSubtree(root);  // made by teardown hooks: no more hooks
  _roots.clear();
  // prototypes go with the runtime: no hooks, no lists to leave
  for (auto& [source, prototype] : _prototypes)
    if (prototype.root) DeleteSubtree(prototype.root, false);
  _prototypes.clear();
  _attachments.clear();
  // Comes after the last hook, so values stored by OnDiscarded are written too.
  _prefs->Flush();
  _foundSystems.clear();
  _systems.clear();
  if (!_previous) ProcessState::ResetAll();  // a game inside another leaves the outer one's state alone
  _log.Flush();
  gCurrent = _previous;
}

// ---------------------------------------------------------------- nodes

Node& Runtime::NewNode(std::string name, Node* parent, bool building) {
  // While shelving, a node takes index 0, is not counted and joins no root list, so building a
  // prototype leaves the live numbering, count and roots as they were.
  Node* node = new Node(*this, std::move(name), _shelving ? 0 : _nextCreationIndex++);
  if (!_shelving) ++_nodeCount;
  node->_building = building;
  if (parent) {
    node->_parent = parent;
    parent->_children.push_back(node);
  } else if (!_shelving) {
    // A scene switch reads this stamp on roots only; 0 means kept, any other value means
    // discarded.
    node->_scene = _sceneId;
    _roots.push_back(node);
  }
  node->RefreshOnInTree();
  return *node;
}

Node& Runtime::MakeNode(std::string name, Node* parent) { return NewNode(std::move(name), parent, false); }

// The swap hands over the list and takes the caller's emptied buffer in exchange, so both keep
// their capacity. Clearing _moveListed lets a node be listed again at its next move.
void Runtime::TakeWatchedMoves(std::vector<Node*>& out) {
  out.clear();
  out.swap(_watchedMoves);
  for (Node* n : out) n->_moveListed = false;
}

// Expects node._parent to hold the new parent already. A node that returns to the root is stamped
// with the current scene, so one kept across scenes loses that status by going under a parent and
// out again.
void Runtime::SetRootMembership(Node& node, Node* oldParent) {
  if (!oldParent && node._parent) {
    _roots.erase(std::find(_roots.begin(), _roots.end(), &node));
  } else if (oldParent && !node._parent) {
    node._scene = _sceneId;
    _roots.push_back(&node);
  }
}

// Does not unlink `top` from _roots or from a parent's list; that is left to the caller, as the
// destructor does by clearing _roots.
void Runtime::FreeSubtree(Node* top) {
  // ends every life below `top` (no hooks), drops the runtime's pointers to them, tells the
  // systems, then frees
  std::vector<Node*> nodes{top};
  std::vector<Attachment*> ending;
  // The vector grows while it is walked, which visits the tree level by level; an index survives
  // the reallocation that an iterator would not.
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node* n = nodes[i];
    for (auto& a : n->_attachments) {
      _routines.StopOwnedBy(*a);
      a->_gone = true;
      a->EndLife();
      ending.push_back(a.get());
    }
    n->_gone = true;
    n->EndLife();
    nodes.insert(nodes.end(), n->_children.begin(), n->_children.end());
  }
  // Needs the _gone flags set above, and the attachments still allocated.
  ForgetGone(ending);
  std::erase_if(_watchedMoves, [](const Node* n) { return n->_gone; });
  ++_watchedRevision;
  ForEachSystem([&](EngineSystem& s) { s.OnNodesRemoved(*this, nodes); });
  DeleteSubtree(top);
}

// Children go first, and each node's attachments are freed while the node still exists. Prototype
// nodes pass counted = false, since NewNode never counted them.
void Runtime::DeleteSubtree(Node* node, bool counted) {
  for (Node* child : node->_children) DeleteSubtree(child, counted);
  node->_children.clear();
  node->_attachments.clear();
  delete node;
  if (counted) --_nodeCount;
}

// Precondition: each attachment in `ending` is already marked _gone but not yet freed, as its
// index, flag and ticks are read here.
void Runtime::ForgetGone(std::span<Attachment* const> ending) {
  auto gone = [](const Attachment* a) { return a->_gone; };
  // the full list is in creation order: the ending ones are found by their creation index, so
  // the thousands that stay are not looked at one by one
  _goneAt.clear();
  for (Attachment* a : ending) {
    const auto it = std::lower_bound(_attachments.begin(), _attachments.end(), a->_creationIndex,
                                     [](const Attachment* x, uint64_t index) { return x->_creationIndex < index; });
    if (it == _attachments.end() || *it != a) {  // not listed as expected: look at them all
      // The positions found so far would be stale after the full sweep, and an empty _goneAt also
      // skips the compaction below.
      _goneAt.clear();
      std::erase_if(_attachments, gone);
      break;
    }
    _goneAt.push_back(static_cast<size_t>(it - _attachments.begin()));
  }
  if (!_goneAt.empty()) {
    std::sort(_goneAt.begin(), _goneAt.end());
    _goneAt.erase(std::unique(_goneAt.begin(), _goneAt.end()), _goneAt.end());
    // Closes the gaps in one pass, keeping the order. With six entries and _goneAt {1, 4}, writing
    // starts at slot 1: entries 2 and 3 move to slots 1 and 2, entry 5 moves to slot 3, and the
    // list shrinks to four.
    size_t out = _goneAt.front();
    for (size_t k = 0; k < _goneAt.size(); ++k) {
      const size_t end = k + 1 < _goneAt.size() ? _goneAt[k + 1] : _attachments.size();
      for (size_t i = _goneAt[k] + 1; i < end; ++i) _attachments[out++] = _attachments[i];
    }
    _attachments.resize(out);
  }
  // the tick lists hold only attachments that asked for those ticks
  TickMask ticks = TickNone;
  for (const Attachment* a : ending) ticks = ticks | a->_ticks;
  if (ticks & TickFrame) {
    std::erase_if(_frameList, gone);
    std::erase_if(_framePending, gone);
  }
  if (ticks & TickAfterFrame) {
    std::erase_if(_afterList, gone);
    std::erase_if(_afterPending, gone);
  }
  if (ticks & TickPhysicsStep) {
    std::erase_if(_physicsList, gone);
    std::erase_if(_physicsPending, gone);
  }
}

void Runtime::KeepAcrossScenes(Node& node) {
  if (node.Parent()) {
    _log.Warning(fmt::format("'{}' is not a root: moved to the root to keep it across scenes", node.Path()));
    node.SetParent(nullptr, KeepWorld::Yes);
  }
  // Written after the move, because SetRootMembership stamps a node that becomes a root with the
  // current scene id.
  node._scene = 0;
}

// ---------------------------------------------------------------- life cycle

void Runtime::AttachToRuntime(Attachment& a, Node& node) {
  a._node = &node;
  if (_shelving) return;  // a prototype's: never live, in no list
  // Indices only grow, so appending keeps _attachments sorted, which the binary search in
  // ForgetGone depends on.
  a._creationIndex = _nextCreationIndex++;
  _attachments.push_back(&a);
  if (a._ticks) NoteTicks(a, a._ticks);
  // On a node still being built the hooks wait for a later refresh; CopySubtree does it once
  // fields are copied and the tree is placed.
  if (!node._building) Refresh(a);
}

// Entries go to the pending lists, never straight into a list that may be being walked; RunTicks
// merges them at its next start. `added` must hold only newly asked ticks, as a repeated one would
// list the attachment twice.
void Runtime::NoteTicks(Attachment& a, TickMask added) {
  if (added & TickFrame) _framePending.push_back(&a);
  if (added & TickAfterFrame) _afterPending.push_back(&a);
  if (added & TickPhysicsStep) _physicsPending.push_back(&a);
}

// Compares the wanted state with _live and runs hooks only on a change, so repeated calls are
// harmless. Flags are set before their hook, so a nested call from inside it does not run the same
// hook again. An attachment that is disabled on an active node gets OnCreated but not
// OnSwitchedOn.
void Runtime::Refresh(Attachment& a) {
  if (a._gone) return;
  Node& node = *a._node;
  if (node._building) return;
  if (!a._created && node._onInTree) {
    a._created = true;
    GuardedWith([&] { return HookContext("OnCreated", a); }, [&] { a.OnCreated(); });
  }
  // Worked out after OnCreated, since that hook may disable the attachment or switch its node off.
  const bool live = a._created && a._enabled && node._onInTree && !a._gone;
  if (live && !a._live) {
    a._live = true;
    if (!a._firstFrameDone && !a._firstFrameQueued) {
      a._firstFrameQueued = true;
      _firstFrameQueue.emplace_back(&a);
    }
    GuardedWith([&] { return HookContext("OnSwitchedOn", a); }, [&] { a.OnSwitchedOn(); });
  } else if (!live && a._live) {
    a._live = false;
    _routines.StopWhenOffOwnedBy(a);
    GuardedWith([&] { return HookContext("OnSwitchedOff", a); }, [&] { a.OnSwitchedOff(); });
  }
}

void Runtime::RefreshSubtree(Node& node) {
  // The size is read again at each turn because hooks may add attachments. The children are walked
  // over a copy, and each is checked again, because a hook may have moved one elsewhere.
  for (size_t i = 0; i < node._attachments.size(); ++i) Refresh(*node._attachments[i]);
  const std::vector<Node*> children = node._children;
  for (Node* child : children) {
    if (child->_parent == &node && !child->_gone) RefreshSubtree(*child);
  }
}

void Runtime::RunFirstFrames() {
  if (_firstFrameQueue.empty()) return;
  std::vector<Ref<Attachment>> batch;
  // Attachments that become live during this pass land in the emptied queue and wait for the next
  // frame.
  batch.swap(_firstFrameQueue);
  std::stable_sort(batch.begin(), batch.end(), [](const Ref<Attachment>& a, const Ref<Attachment>& b) {
    // Emptied handles sort to the front as 0 and are skipped below.
    const uint64_t ia = a ? a->CreationIndex() : 0, ib = b ? b->CreationIndex() : 0;
    return ia < ib;
  });
  for (auto& ref : batch) {
    Attachment* a = ref.Get();
    if (!a) continue;
    // Cleared before the checks, so Refresh can queue a switched-off attachment again when it
    // comes back.
    a->_firstFrameQueued = false;
    if (a->_gone || !a->_live || a->_firstFrameDone) continue;  // switched off meanwhile: queued again when live
    a->_firstFrameDone = true;
    GuardedWith([&] { return HookContext("OnFirstFrame", *a); }, [&] { a->OnFirstFrame(); });
  }
}

// Merges the pending entries in creation order, then walks. With indices 3, 9 listed and 7, 5
// pending, the pending ones are sorted to 5, 7 and the merge gives 3, 5, 7, 9.
template <class Call>
void Runtime::RunTicks(std::vector<Attachment*>& list, std::vector<Attachment*>& pending, Call&& call) {
  if (!pending.empty()) {
    std::stable_sort(pending.begin(), pending.end(), ByCreation);
    const auto middle = static_cast<std::ptrdiff_t>(list.size());
    list.insert(list.end(), pending.begin(), pending.end());
    std::inplace_merge(list.begin(), list.begin() + middle, list.end(), ByCreation);
    pending.clear();
  }
  // additions made during the walk land in `pending`, so the list stays as it was: a snapshot
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Attachment* a = list[i];
    // Whatever became live after pass 2 is listed but passed over until its OnFirstFrame has run,
    // so no tick comes before the first frame.
    if (!a->_live || !a->_firstFrameDone) continue;
    call(a);
  }
}

void Runtime::DispatchAppEvents() {
  if (_appEvents.empty()) return;
  std::vector<AppEvent> events;
  events.swap(_appEvents);
  for (AppEvent event : events) {
    _trace.Record("app", AppEventName(event));
    // A copy, because a hook may attach something and grow _attachments; newcomers do not hear
    // this event.
    const std::vector<Attachment*> all = _attachments;
    for (Attachment* a : all) {
      if (a->_gone || !a->_live) continue;
      GuardedWith([&] { return HookContext("OnAppEvent", *a); }, [&] { a->OnAppEvent(event); });
    }
    ForEachSystem([&](EngineSystem& s) { s.OnAppEvent(*this, event); });
    // After attachments and systems, so anything they store in response is written as well.
    if (event == AppEvent::Quit || event == AppEvent::FocusLost || event == AppEvent::Paused) _prefs->Flush();
  }
}

// ---------------------------------------------------------------- the frame

template <class Call>
void Runtime::ForEachSystem(Call&& call) {
  // by index: a hook may add a system, which then takes part from the next pass
  const size_t count = _systems.size();
  for (size_t i = 0; i < count; ++i) call(*_systems[i]);
}

void Runtime::RunFrame(int64_t rawNanos) {
  _clock.BeginFrame(rawNanos);
  const float dt = _clock.Dt();

  // 1. platform
  ForEachSystem([&](EngineSystem& s) { s.OnPlatform(*this); });
  DispatchAppEvents();
  SwitchScene();
  // 2. first run
  RunFirstFrames();
  // 3. physics
  const int steps = _clock.TakePhysicsSteps();
  const float step = static_cast<float>(_clock.PhysicsStep());
  for (int i = 0; i < steps; ++i) {
    _clock.CountPhysicsStep();
    // Pending entries are merged at every step, but one that became live in an earlier step of
    // this frame still waits for its first frame. With no step due, they simply stay pending.
    RunTicks(_physicsList, _physicsPending, [&](Attachment* a) {
      GuardedWith([&] { return HookContext("OnPhysicsStep", *a); }, [&] { a->OnPhysicsStep(step); });
    });
    ForEachSystem([&](EngineSystem& s) { s.OnPhysicsStep(*this, step); });
    _routines.ResumeAfterPhysicsStep();
  }
  // 4. pointer
  ForEachSystem([&](EngineSystem& s) { s.OnPointer(*this); });
  // 5. frame
  RunTicks(_frameList, _framePending, [&](Attachment* a) {
    GuardedWith([&] { return HookContext("OnFrame", *a); }, [&] { a->OnFrame(dt); });
  });
  // 6. routines
  _routines.ResumeDue();
  _mainQueue.Drain();
  // 7. motion, 8. tweens
  ForEachSystem([&](EngineSystem& s) { s.OnMotion(*this, dt); });
  ForEachSystem([&](EngineSystem& s) { s.OnTweens(*this, dt, _clock.RealDt()); });
  // 9. after
  RunTicks(_afterList, _afterPending, [&](Attachment* a) {
    GuardedWith([&] { return HookContext("OnAfterFrame", *a); }, [&] { a->OnAfterFrame(dt); });
  });
  // 10. flush
  Flush();
  // 11. render
  ForEachSystem([&](EngineSystem& s) { s.OnRender(*this); });
}

void Runtime::RunFrames(int count, int64_t rawNanos) {
  for (int i = 0; i < count; ++i) RunFrame(rawNanos);
}

// ---------------------------------------------------------------- the flush

void Runtime::RequestDiscard(Node& node) {
  // A second request is ignored, and nothing ends here. The queue holds handles, so a node freed
  // in an earlier flush round reads as null.
  if (node._retiring || node._gone) return;
  node._retiring = true;
  _discardQueue.emplace_back(&node);
}

void Runtime::RequestRemove(Attachment& a) {
  if (a._removeRequested || a._gone) return;
  a._removeRequested = true;
  _removeQueue.emplace_back(&a);
}


// Each round takes the queues as they stand, and requests made by its hooks go to the next one.
// After 16 rounds the rest waits for the next flush, so hooks that keep requesting cannot hold up
// the frame for good. Within a round all hooks run first, then lives end, systems are told, nodes
// are unlinked, and memory is freed last.
void Runtime::Flush() {
  for (int round = 0; round < 16 && (!_discardQueue.empty() || !_removeQueue.empty()); ++round) {
    std::vector<Ref<Node>> discards;
    discards.swap(_discardQueue);
    std::vector<Ref<Attachment>> removes;
    removes.swap(_removeQueue);

    // whole subtrees, pre-order, each node once
    std::vector<Node*> doomed;
    std::vector<Node*> tops;
    for (auto& ref : discards) {
      Node* top = ref.Get();
      // With a parent and its child both requested, parent first means the child is already doomed
      // and skipped here. Child first makes both tops, and the freeing loop passes over the child
      // because its parent is doomed.
      if (!top || top->_doomed) continue;
      tops.push_back(top);
      std::vector<Node*> stack{top};
      while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->_doomed) continue;
        n->_doomed = true;
        doomed.push_back(n);
        // Pushed in reverse, so the stack yields the children in their list order.
        for (auto it = n->_children.rbegin(); it != n->_children.rend(); ++it) stack.push_back(*it);
      }
    }
    std::vector<Attachment*> ending;
    // Runs the closing hooks an attachment is due: switched off only if live, discarded only if it
    // was ever created. Each flag is cleared before its hook, and _gone keeps a second call from
    // repeating any of it.
    auto takeOut = [&](Attachment* a) {
      if (a->_gone) return;
      ending.push_back(a);
      if (a->_live) {
        a->_live = false;
        GuardedWith([&] { return HookContext("OnSwitchedOff", *a); }, [&] { a->OnSwitchedOff(); });
      }
      if (a->_created) {
        a->_created = false;  // discarded runs once
        GuardedWith([&] { return HookContext("OnDiscarded", *a); }, [&] { a->OnDiscarded(); });
      }
      a->_gone = true;
    };
    for (Node* n : doomed) {
      for (size_t i = 0; i < n->_attachments.size(); ++i) takeOut(n->_attachments[i].get());
    }
    std::vector<Attachment*> removedSingles;
    for (auto& ref : removes) {
      Attachment* a = ref.Get();
      // On a doomed node the attachment has been taken out with the subtree and is freed with it.
      if (!a || a->_gone || a->_node->_doomed) continue;
      takeOut(a);
      removedSingles.push_back(a);
    }
    // attachments added to dying nodes by the hooks above go with them
    for (Node* n : doomed) {
      for (auto& a : n->_attachments)
        if (!a->_gone) takeOut(a.get());
    }

    // end lives: routines, handles, lists
    for (Attachment* a : ending) {
      // Waits until the round's hooks are over, so they can still reach other dying objects
      // through handles.
      _routines.StopOwnedBy(*a);
      a->EndLife();
    }
    for (Node* n : doomed) {
      n->_gone = true;
      n->EndLife();
    }
    if (!ending.empty()) ForgetGone(ending);
    if (!doomed.empty()) {
      ++_watchedRevision;
      // The nodes are still allocated here, so systems can look them up to drop their own entries.
      // Removing single attachments does not cause this call.
      ForEachSystem([&](EngineSystem& s) { s.OnNodesRemoved(*this, doomed); });
    }

    // free: detach the tops (roots in one sweep), then delete
    std::erase_if(_roots, [](const Node* root) { return root->_doomed; });
    std::erase_if(_watchedMoves, [](const Node* n) { return n->_doomed; });
    for (Node* top : tops) {
      if (Node* parent = top->_parent; parent && !parent->_doomed) {
        auto& siblings = parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), top));
        top->_parent = nullptr;
      } else if (parent) {
        continue;  // freed with its doomed parent
      }
      // a node a hook placed under a dying node lives on at the root
      std::vector<Node*> stack{top};
      while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (auto it = n->_children.begin(); it != n->_children.end();) {
          Node* child = *it;
          // Without the mark, the child arrived after the doomed list was made. It has to be
          // unlinked now, since DeleteSubtree frees everything still hanging below `top`.
          if (!child->_doomed) {
            _log.Warning(fmt::format("'{}' was placed under a node being removed: kept at the root", child->Name()));
            child->_parent = nullptr;
            child->Touch();
            child->_scene = _sceneId;
            _roots.push_back(child);
            it = n->_children.erase(it);
          } else {
            stack.push_back(child);
            ++it;
          }
        }
      }
      DeleteSubtree(top);
    }
    for (Attachment* a : removedSingles) {
      // The node survives, so the attachment is freed alone, by erasing the pointer that owns it.
      auto& list = a->_node->_attachments;
      auto it = std::find_if(list.begin(), list.end(), [a](const std::unique_ptr<Attachment>& p) { return p.get() == a; });
      if (it != list.end()) list.erase(it);
    }
  }
}

// ---------------------------------------------------------------- templates and copies

Node* Runtime::Spawn(std::string_view templatePath, const SpawnOptions& options) {
  auto source = _assets->Get<TemplateAsset>(templatePath);
  if (!source) return nullptr;
  return Spawn(*source, options);
}

namespace {
// The parent is set first, because local values are meant relative to it. An unset position or
// rotation stays as SetParent left it.
void Place(Node& root, const SpawnOptions& options) {
  if (options.parent) root.SetParent(options.parent, options.local ? KeepWorld::No : KeepWorld::Yes);
  if (options.local) {
    if (options.position) root.SetLocalPosition(*options.position);
    if (options.rotation) root.SetLocalRotation(*options.rotation);
  } else {
    if (options.position) root.SetPosition(*options.position);
    if (options.rotation) root.SetRotation(*options.rotation);
  }
}
}  // namespace

// An asset held by the cache is built once as a prototype and then copied; one made by hand is
// built from its document each time. Returns null when the build fails.
Node* Runtime::Spawn(const TemplateAsset& source, const SpawnOptions& options) {
  if (const Node* prototype = PrototypeOf(source)) {
    Node& copy = CopySubtree(*prototype, false, options);
    return &copy;
  }
  if (_prototypes.count(&source)) return nullptr;  // its file does not build (said once)
  NodeFileBuilder builder(*this, source.label);
  Node* root = builder.Build(source.node, nullptr);
  if (!root) return nullptr;
  root->SetName(root->Name() + "(copy)");
  Place(*root, options);
  builder.Finish();
  return root;
}

// First of two stages: creates nodes and attachments and records each original with its copy, but
// leaves the attachments' fields alone. Only when the whole tree is in ctx.copies can a field that
// points at a later node be mapped to that node's copy.
void Runtime::CopyInto(const Node& source, Node& copy, CopyContext& ctx,
                       std::vector<CopiedAttachment>& pairs) {
  ctx.copies[&source] = &copy;
  copy._tag = source._tag;
  copy._layer = source._layer;
  copy._onSelf = source._onSelf;
  copy._localPosition = source._localPosition;
  copy._localRotation = source._localRotation;
  copy._localScale = source._localScale;
  // The fields above were written past the setters, so the derived state is brought up to date by
  // hand.
  copy.RefreshOnInTree();
  copy.Touch();
  for (const auto& a : source._attachments) {
    if (a->_gone) continue;
    const TypeInfo* info = TypeRegistry::Global().Of(*a);
    if (!info || !info->make) {
      _log.Error(fmt::format("Cannot copy {} on '{}': the class is not registered", a->ClassName(), source.Path()));
      continue;
    }
    auto made = info->make();
    made->_enabled = a->_enabled;
    Attachment& added = copy.AddAttachment(std::move(made));
    ctx.copies[a.get()] = &added;
    pairs.push_back({a.get(), &added, info});
  }
  for (Node* child : source._children) {
    if (child->_gone) continue;
    // Marked as building, so attachments added to it run no hooks yet.
    Node& childCopy = NewNode(child->_name, &copy, true);
    CopyInto(*child, childCopy, ctx, pairs);
  }
}

// Null has two meanings, which Spawn tells apart by looking in _prototypes: no entry means the
// asset is not cached, an entry with a null root means its build failed and is not tried again.
// The entry keeps the held asset beside the address used as its key.
const Node* Runtime::PrototypeOf(const TemplateAsset& source) {
  if (auto it = _prototypes.find(&source); it != _prototypes.end()) return it->second.root;
  auto held = _assets->Cached(source, source.path);
  if (!held) return nullptr;  // made by hand: built from its document at each spawn
  NodeFileBuilder builder(*this, source.label);
  struct Shelving {  // off again however the build ends
    bool& on;
    explicit Shelving(bool& flag) : on(flag) { on = true; }
    // A flag left on would keep later live nodes and attachments out of the runtime's lists.
    ~Shelving() { on = false; }
  };
  Node* root = nullptr;
  {
    Shelving shelving(_shelving);
    root = builder.Build(source.node, nullptr);
    builder.ResolveOnly();
  }
  _prototypes.emplace(&source, Prototype{std::move(held), root});
  return root;
}

Node& Runtime::SpawnCopy(const Node& live, const SpawnOptions& options) { return CopySubtree(live, true, options); }

// The order is the point: create the tree, copy fields, place it, lift _building, then refresh, so
// the first OnCreated already sees a finished and placed copy.
Node& Runtime::CopySubtree(const Node& source, bool worldPose, const SpawnOptions& options) {
  CopyContext ctx;
  std::vector<CopiedAttachment> pairs;
  Node& copy = NewNode(source._name + "(copy)", nullptr, true);
  CopyInto(source, copy, ctx, pairs);
  if (worldPose) {  // a root copy takes the original's world pose
    // The copy has no parent yet, so local equals world. An original at local x 2 under an
    // unrotated, unscaled parent at x 10 gives a root copy at 12, replacing the 2 set by CopyInto.
    copy._localPosition = source.Position();
    copy._localRotation = source.Rotation();
    copy._localScale = source.LossyScale();
    copy.Touch();
  }
  for (const CopiedAttachment& p : pairs) p.type->copyFields(*p.from, *p.to, ctx);
  Place(copy, options);
  std::vector<Node*> stack{&copy};
  while (!stack.empty()) {
    Node* n = stack.back();
    stack.pop_back();
    // Lifted on the whole tree before any hook runs, so a hook that attaches to a deeper node is
    // not held back.
    n->_building = false;
    for (Node* child : n->_children) stack.push_back(child);
  }
  RefreshSubtree(copy);
  return copy;
}

// ---------------------------------------------------------------- scenes

SceneLoad Runtime::LoadScene(std::string_view name) {
  // Only queues the request; the returned handle shares its state with the queued one, so the
  // caller sees the outcome after SwitchScene.
  SceneLoad load;
  load._state = std::make_shared<SceneLoad::State>();
  load._state->name = std::string(name);
  _sceneLoads.push_back(load);
  return load;
}

void Runtime::SwitchScene() {
  if (_sceneLoads.empty()) return;
  SceneLoad load = _sceneLoads.front();
  _sceneLoads.erase(_sceneLoads.begin());  // a second request switches again in a later frame
  load._state->failed = !LoadSceneNow(load._state->name);
  load._state->done = true;
}

// The asset is fetched first, so an unknown name leaves the running scene untouched. The flush
// happens here and not in pass 10, so the old scene's closing hooks run before anything new is
// built.
bool Runtime::LoadSceneNow(std::string_view name) {
  auto scene = _assets->Get<SceneAsset>("Scenes/" + std::string(name));
  if (!scene) return false;
  // everything not kept across scenes goes, with its hooks (unsubscribes)
  for (Node* root : std::vector<Node*>(_roots)) {
    if (root->_scene != 0) root->Discard();
  }
  Flush();
  ++_sceneId;
  _sceneName = std::string(name);
  _trace.Record("scene", _sceneName);
  // Runs in pass 1, so attachments that become live here get OnFirstFrame in this same frame.
  BuildScene(*scene);
  _log.Info(fmt::format("Scene '{}' loaded", _sceneName));
  return true;
}

void Runtime::BuildScene(const SceneAsset& scene) {
  // One builder serves all top nodes and is finished once, after the last of them exists.
  NodeFileBuilder builder(*this, scene.label);
  for (const auto& nodeJson : scene.nodes) builder.Build(nodeJson, nullptr);
  builder.Finish();
}

}  // namespace Engine
