// Node: one scene object. A name, a tag, a layer, an on/off switch, a place in the
// hierarchy (child order is hierarchy order and interface drawing order), a local
// transform, and the attachments that give it behaviour. Nodes are made and freed by the
// Runtime; discarding is deferred to the end-of-frame flush.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Ref.h"

namespace Engine {

class Runtime;

enum class KeepWorld : bool { No, Yes };
enum class Inactive : bool { Skip, Include };

using LayerId = int;
using LayerMask = uint32_t;
constexpr LayerMask LayerBit(LayerId layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }
constexpr LayerMask kAllLayers = 0xffffffffu;

class Node final : public Trackable {
 public:
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  Runtime& Rt() const { return *_runtime; }

  // identity
  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  LayerId Layer() const { return _layer; }
  void SetLayer(LayerId layer) {
    _layer = layer;
    Touch();
  }
  // This node and every node below it, switched-off ones included unless told to skip them.
  void SetLayerDeep(LayerId layer, Inactive inactive = Inactive::Include);
  // "Root/Child/Node", for log lines.
  std::string Path() const;

  // on / off
  bool OnSelf() const { return _onSelf; }
  bool OnInTree() const { return _onInTree; }
  void SetOn(bool on);
  // False once the flush that removed it has run (checked through Ref<Node>).
  bool Alive() const { return !_gone; }
  // Discard requested this frame; until the flush the node keeps its parent, children and query results.
  bool Retiring() const;
  void Discard();
  // Discards the children there are now; children added later this frame stay.
  void DiscardChildren();

  // hierarchy
  Node* Parent() const { return _parent; }
  Node* Root();
  void SetParent(Node* parent, KeepWorld keep = KeepWorld::Yes);
  std::span<Node* const> Children() const { return {_children.data(), _children.size()}; }
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Node* Child(int index) const;
  Node* FindChild(std::string_view name) const;
  // "a/b/c" below this node, names compared exactly; for scene wiring, tools and bots.
  Node* FindPath(std::string_view path) const;
  bool IsBelow(const Node& ancestor) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void MoveToLastSibling();
  void MoveToFirstSibling() { SetSiblingIndex(0); }

  // placement: local values are stored as given; world values are derived
  Vec3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    Touch();
  }
  Quat LocalRotation() const { return _localRotation; }
  void SetLocalRotation(const Quat& q) {
    _localRotation = q;
    Touch();
  }
  Vec3 LocalEuler() const { return _localRotation.ToEuler(); }
  void SetLocalEuler(const Vec3& degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }
  Vec3 LocalScale() const { return _localScale; }
  void SetLocalScale(const Vec3& s) {
    _localScale = s;
    Touch();
  }

  Vec3 Position() const;
  void SetPosition(const Vec3& world);
  Quat Rotation() const;
  void SetRotation(const Quat& world);
  Vec3 Euler() const { return Rotation().ToEuler(); }
  void SetEuler(const Vec3& degrees) { SetRotation(Quat::FromEuler(degrees)); }
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation().Rotate(Vec3::Forward()); }
  Vec3 Up() const { return Rotation().Rotate(Vec3::Up()); }
  Vec3 Right() const { return Rotation().Rotate(Vec3::Right()); }
  void LookAt(const Vec3& target, const Vec3& up = Vec3::Up());
  void RotateAround(const Vec3& pivot, const Vec3& axis, float degrees);
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  Mat4 ToWorld() const;
  Vec3 PointToWorld(const Vec3& local) const;
  Vec3 PointToLocal(const Vec3& world) const;
  // True when this node and all its ancestors have identity transforms.
  bool WorldIsIdentity() const;

  // attachments; queries match subclasses and interfaces
  template <class T, class... A>
  T& Attach(A&&... args);
  // Through the type registry by class name; nullptr and one error line if unknown.
  Attachment* AttachNamed(std::string_view className);
  std::span<const std::unique_ptr<Attachment>> Attachments() const { return {_attachments.data(), _attachments.size()}; }

  template <class T>
  T* Get() const;
  template <class T>
  void GetAll(std::vector<T*>& out) const;
  // This node, then every node below in pre-order.
  template <class T>
  T* FindBelow(Inactive inactive = Inactive::Skip) const;
  template <class T>
  void FindAllBelow(std::vector<T*>& out, Inactive inactive = Inactive::Skip) const;
  // This node, then its ancestors.
  template <class T>
  T* FindAbove() const;

  uint64_t CreationIndex() const { return _creationIndex; }
  // A cache keeps this node's pose: from now on its changes also move the runtime's watched
  // revision and list the node for Runtime::TakeWatchedMoves, so the cache reads only those.
  void WatchPose() { _watched = true; }

 private:
  friend class Runtime;
  friend class NodeFileBuilder;
  friend class TypeRegistry;
  Node(Runtime& runtime, std::string name, uint64_t creationIndex);
  ~Node() override;

  Attachment& AddAttachment(std::unique_ptr<Attachment> attachment);
  void RefreshOnInTree();
  // Something that pose caches keep (pose, layer, on/off, parent) changed: a watched node is listed.
  void Touch();

  Runtime* _runtime;
  std::string _name;
  std::string _tag = "Untagged";
  LayerId _layer = 0;
  uint64_t _creationIndex;
  uint32_t _scene = 0;  // meaningful on roots: the scene the root belongs to (0 = kept across scenes)
  bool _onSelf = true;
  bool _onInTree = true;
  bool _retiring = false;
  bool _doomed = false;  // collected by the flush that is removing it
  bool _gone = false;
  bool _building = false;  // being built from a file; hooks wait for the whole subtree
  bool _watched = false;   // a pose cache keeps it
  bool _moveListed = false;  // among the runtime's watched moves
  Node* _parent = nullptr;
  std::vector<Node*> _children;
  std::vector<std::unique_ptr<Attachment>> _attachments;
  Vec3 _localPosition{};
  Quat _localRotation{};
  Vec3 _localScale{1, 1, 1};
};

namespace Detail {
// The attachment as a T, or nullptr. A final class has no subclasses, so the exact type
// answers (cheaper than a cast that walks the attachment's bases).
template <class T>
T* AttachmentAs(Attachment* a) {
  if constexpr (std::is_final_v<T>) {
    return typeid(*a) == typeid(T) ? static_cast<T*>(a) : nullptr;
  } else {
    return dynamic_cast<T*>(a);
  }
}
}  // namespace Detail

template <class T>
T* Node::Get() const {
  for (const auto& a : _attachments) {
    if (a->_gone) continue;
    if (auto* t = Detail::AttachmentAs<T>(a.get())) return t;
  }
  return nullptr;
}

template <class T>
void Node::GetAll(std::vector<T*>& out) const {
  for (const auto& a : _attachments) {
    if (a->_gone) continue;
    if (auto* t = Detail::AttachmentAs<T>(a.get())) out.push_back(t);
  }
}

template <class T>
T* Node::FindBelow(Inactive inactive) const {
  if (inactive == Inactive::Skip && !_onInTree) return nullptr;
  if (T* t = Get<T>()) return t;
  for (Node* child : _children) {
    if (T* t = child->FindBelow<T>(inactive)) return t;
  }
  return nullptr;
}

template <class T>
void Node::FindAllBelow(std::vector<T*>& out, Inactive inactive) const {
  if (inactive == Inactive::Skip && !_onInTree) return;
  GetAll<T>(out);
  for (Node* child : _children) child->FindAllBelow<T>(out, inactive);
}

template <class T>
T* Node::FindAbove() const {
  for (const Node* n = this; n; n = n->_parent) {
    if (T* t = n->Get<T>()) return t;
  }
  return nullptr;
}

template <class T, class... A>
T& Node::Attach(A&&... args) {
  static_assert(std::is_base_of_v<Attachment, T>, "only attachments can be attached");
  return static_cast<T&>(AddAttachment(std::make_unique<T>(std::forward<A>(args)...)));
}

}  // namespace Engine
