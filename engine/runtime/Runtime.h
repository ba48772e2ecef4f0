// Runtime: one running game (window, browser or headless). It owns the clock, the random
// source, the log, the trace, the assets, the preference store, the routines and every
// node, and it runs the frame (FrameOrder.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <unordered_map>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/core/Trace.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/runtime/RuntimeAccess.h"
#include "engine/scene/Node.h"
#include "engine/storage/PrefStore.h"
#include "engine/time/MainQueue.h"
#include "engine/time/RoutineScheduler.h"

namespace Engine {

struct TemplateAsset;
struct TypeInfo;

struct RuntimeOptions {
  uint64_t seed = 1;
  std::filesystem::path assetRoot;       // empty: ORECREW_ASSETS, else the source tree's assets
  std::unique_ptr<PrefStore> prefs;      // empty: made by prefsFactory, else an in-memory store
  // Makes the store once the runtime's log exists, so opening it is logged and counted there.
  std::function<std::unique_ptr<PrefStore>(Log&)> prefsFactory;
  WallClockMode wallClock = WallClockMode::Virtual;
  int64_t epochUnixNanos = 1'767'225'600LL * kNanosPerSecond;  // 2026-01-01 00:00 UTC
  int utcOffsetMinutes = 0;
  bool consoleLog = true;                // also write the log to standard error
  bool drawingData = true;               // false for a headless run: meshes load without normals, uvs and colours
  LogLevel consoleLevel = LogLevel::Info;
};

struct SpawnOptions {
  Node* parent = nullptr;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  bool local = false;  // position and rotation are relative to the parent
};

// A scene switch in progress; Done() is polled each frame.
class SceneLoad {
 public:
  bool Done() const { return _state && _state->done; }
  bool Failed() const { return _state && _state->failed; }
  const std::string& Name() const { return _state->name; }

 private:
  friend class Runtime;
  struct State {
    std::string name;
    bool done = false;
    bool failed = false;
  };
  std::shared_ptr<State> _state;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  Clock& GetClock() { return _clock; }
  const Clock& GetClock() const { return _clock; }
  Rng& GetRng() { return _rng; }
  Log& GetLog() { return _log; }
  Trace& GetTrace() { return _trace; }
  Assets& GetAssets() { return *_assets; }
  PrefStore& GetPrefs() { return *_prefs; }
  RoutineScheduler& GetRoutines() { return _routines; }
  MainQueue& GetMainQueue() { return _mainQueue; }

  // nodes
  Node& MakeNode(std::string name, Node* parent = nullptr);
  // The whole template subtree, its internal references pointing into the copy; named "<name>(copy)".
  // A template from the asset cache is built once (its faults said once) and copied after that.
  Node* Spawn(const TemplateAsset& source, const SpawnOptions& options = {});
  Node* Spawn(std::string_view templatePath, const SpawnOptions& options = {});
  // A copy of a live subtree with its registered fields; references inside it point into the copy.
  Node& SpawnCopy(const Node& live, const SpawnOptions& options = {});
  std::span<Node* const> Roots() const { return {_roots.data(), _roots.size()}; }
  // Moves on whenever the pose, layer, on/off state or parent of a node a pose cache watches
  // (Node::WatchPose) changes, or nodes go: such caches skip their refresh while it stands still.
  uint64_t WatchedRevision() const { return _watchedRevision; }
  // The watched nodes that changed since the last call, each once, into `out` (replacing what
  // it held); nodes that went are left out.
  void TakeWatchedMoves(std::vector<Node*>& out);
  size_t NodeCount() const { return _nodeCount; }

  // The first attachment of type T in all loaded scenes, in creation order.
  template <class T>
  T* FindFirst(Inactive inactive = Inactive::Skip) const;
  template <class T>
  void FindAll(std::vector<T*>& out, Inactive inactive = Inactive::Skip) const;

  // scenes
  void KeepAcrossScenes(Node& node);
  // Starts loading "Scenes/<name>"; the switch completes in a later frame's platform pass.
  SceneLoad LoadScene(std::string_view name);
  // Loads a scene now (start-up, tests); false if the file could not be read.
  bool LoadSceneNow(std::string_view name);
  const std::string& CurrentScene() const { return _sceneName; }

  // the frame
  void RunFrame(int64_t rawNanos);
  void RunFrames(int count, int64_t rawNanos);
  void PostAppEvent(AppEvent event) { _appEvents.push_back(event); }

  // systems (physics, tweens, drawing...) in the order added
  template <class S, class... A>
  S& AddSystem(A&&... args);
  template <class S>
  S* FindSystem() const;

  // Requests from nodes and attachments.
  void RequestDiscard(Node& node);
  void RequestRemove(Attachment& attachment);
  void NoteTicks(Attachment& attachment, TickMask added);
  // Ends the frame's discards and removals now (the frame's pass 10).
  void Flush();

 private:
  friend class Node;
  friend class Attachment;
  friend class NodeFileBuilder;

  Node& NewNode(std::string name, Node* parent, bool building);
  void FreeSubtree(Node* top);     // without hooks
  // Lives already ended, or a prototype's (never counted as nodes).
  void DeleteSubtree(Node* node, bool counted = true);
  // Drops the ending attachments (marked gone) from the runtime's lists.
  void ForgetGone(std::span<Attachment* const> ending);
  void AttachToRuntime(Attachment& attachment, Node& node);
  void Refresh(Attachment& attachment);
  void RefreshSubtree(Node& node);
  void SetRootMembership(Node& node, Node* oldParent);
  void RunFirstFrames();
  template <class Call>
  void RunTicks(std::vector<Attachment*>& list, std::vector<Attachment*>& pending, Call&& call);
  void DispatchAppEvents();
  template <class Call>
  void ForEachSystem(Call&& call);
  void SwitchScene();
  void BuildScene(const struct SceneAsset& scene);
  struct CopiedAttachment {
    const Attachment* from;
    Attachment* to;
    const TypeInfo* type;
  };
  void CopyInto(const Node& source, Node& copy, struct CopyContext& ctx, std::vector<CopiedAttachment>& pairs);
  // The copy of `source` with its fields, placed and switched on; a root copy takes the
  // source's world pose when asked (a live node's), else its local one (a prototype's).
  Node& CopySubtree(const Node& source, bool worldPose, const SpawnOptions& options);
  // The template built once, outside the scene, for spawns to copy (building from the file
  // costs several times more); nullptr for a template that is not the asset cache's own.
  const Node* PrototypeOf(const TemplateAsset& source);

  RuntimeOptions _options;
  Log _log;
  Clock _clock;
  Rng _rng;
  Trace _trace;
  std::unique_ptr<Assets> _assets;
  std::unique_ptr<PrefStore> _prefs;
  RoutineScheduler _routines;
  MainQueue _mainQueue;
  Runtime* _previous = nullptr;

  std::vector<Node*> _roots;
  size_t _nodeCount = 0;
  uint64_t _watchedRevision = 0;
  std::vector<Node*> _watchedMoves;
  uint64_t _nextCreationIndex = 1;
  std::vector<Attachment*> _attachments;  // creation order
  std::vector<size_t> _goneAt;            // ForgetGone's positions in it
  std::vector<Ref<Attachment>> _firstFrameQueue;
  std::vector<Attachment*> _frameList, _afterList, _physicsList;
  std::vector<Attachment*> _framePending, _afterPending, _physicsPending;
  std::vector<Ref<Node>> _discardQueue;
  std::vector<Ref<Attachment>> _removeQueue;
  std::vector<AppEvent> _appEvents;
  std::vector<std::unique_ptr<EngineSystem>> _systems;
  mutable std::vector<std::pair<const void*, EngineSystem*>> _foundSystems;  // FindSystem's answers by type

  // Prototypes: never in the scene, in no list, no hook ever run; each keeps its template alive.
  struct Prototype {
    std::shared_ptr<const TemplateAsset> source;
    Node* root = nullptr;
  };
  std::unordered_map<const TemplateAsset*, Prototype> _prototypes;
  bool _shelving = false;  // nodes and attachments made now are a prototype's

  uint32_t _sceneId = 1;
  std::string _sceneName;
  std::vector<SceneLoad> _sceneLoads;
};

template <class T>
T* Runtime::FindFirst(Inactive inactive) const {
  for (Attachment* a : _attachments) {
    if (a->_gone) continue;
    if (inactive == Inactive::Skip && (!a->Enabled() || !a->GetNode().OnInTree())) continue;
    if (auto* t = dynamic_cast<T*>(a)) return t;
  }
  return nullptr;
}

template <class T>
void Runtime::FindAll(std::vector<T*>& out, Inactive inactive) const {
  for (Attachment* a : _attachments) {
    if (a->_gone) continue;
    if (inactive == Inactive::Skip && (!a->Enabled() || !a->GetNode().OnInTree())) continue;
    if (auto* t = dynamic_cast<T*>(a)) out.push_back(t);
  }
}

template <class S, class... A>
S& Runtime::AddSystem(A&&... args) {
  auto system = std::make_unique<S>(std::forward<A>(args)...);
  S& ref = *system;
  system->_runtime = this;
  _systems.push_back(std::move(system));
  ref.OnAdded(*this);
  return ref;
}

namespace Detail {
// One address per system type, the same in every translation unit: the key of the found-systems list.
template <class S>
inline constexpr char kSystemKey = 0;
}  // namespace Detail

template <class S>
S* Runtime::FindSystem() const {
  // systems are only ever added at the end, so the first match found stays the first match
  const void* key = &Detail::kSystemKey<S>;
  for (const auto& [k, system] : _foundSystems)
    if (k == key) return static_cast<S*>(system);
  for (const auto& s : _systems) {
    if (auto* found = dynamic_cast<S*>(s.get())) {
      _foundSystems.emplace_back(key, found);
      return found;
    }
  }
  return nullptr;
}

// The runtime's system of type S: found, or added on first use (the runtime installs the
// standard ones in frame order when it starts).
template <class S>
S& SystemOf(Runtime& runtime) {
  if (S* found = runtime.FindSystem<S>()) return *found;
  return runtime.AddSystem<S>();
}

}  // namespace Engine
