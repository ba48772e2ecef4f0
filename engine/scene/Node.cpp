// Node: hierarchy upkeep, on/off state and the derived world transform.
#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

// Keeps the node tree and derives world state from it. A node stores its local pose and its own on
// switch; world position, rotation and scale are computed on demand by walking up the parents,
// while the on-in-tree flag is stored and pushed down to the children. Changes to the tree or the
// switch update these links and flags first, then have the runtime refresh the attachments below.
// Nodes without a parent take their sibling order from the runtime's root list.
Node::Node(Runtime& runtime, std::string name, uint64_t creationIndex)
    : _runtime(&runtime), _name(std::move(name)), _creationIndex(creationIndex) {}

Node::~Node() = default;

std::string Node::Path() const {
  std::string path = _name;
  for (const Node* n = _parent; n; n = n->_parent) path = n->_name + "/" + path;
  return path;
}

// The revision moves on at every call, but the node enters the moved list once, until its listed
// flag is cleared.
void Node::Touch() {
  if (!_watched) return;
  ++_runtime->_watchedRevision;
  if (!_moveListed) {
    _moveListed = true;
    _runtime->_watchedMoves.push_back(this);
  }
}

void Node::SetLayerDeep(LayerId layer, Inactive inactive) {
  // An off node ends the descent here, and its children are off in the tree as well, so none is
  // missed.
  if (inactive == Inactive::Skip && !_onInTree) return;
  _layer = layer;
  Touch();
  for (Node* child : _children) child->SetLayerDeep(layer, inactive);
}

void Node::SetOn(bool on) {
  if (_onSelf == on) return;
  _onSelf = on;
  Touch();
  // The flags of the whole subtree must be settled before the runtime refreshes its attachments
  // against them.
  RefreshOnInTree();
  _runtime->RefreshSubtree(*this);
}

void Node::RefreshOnInTree() {
  // Reads the parent's stored flag, so the parent has to be up to date first; the recursion goes
  // from the top down for that reason.
  const bool now = _onSelf && (!_parent || _parent->_onInTree);
  _onInTree = now;
  for (Node* child : _children) child->RefreshOnInTree();
}

bool Node::Retiring() const {
  for (const Node* n = this; n; n = n->_parent)
    if (n->_retiring) return true;
  return false;
}

void Node::Discard() { _runtime->RequestDiscard(*this); }

void Node::DiscardChildren() {
  const std::vector<Node*> now = _children;  // children added later this frame survive
  for (Node* child : now) child->Discard();
}

Node* Node::Root() {
  Node* n = this;
  while (n->_parent) n = n->_parent;
  return n;
}

bool Node::IsBelow(const Node& ancestor) const {
  for (const Node* n = _parent; n; n = n->_parent)
    if (n == &ancestor) return true;
  return false;
}

// Moves the node to the end of the new parent's children, or to the roots for nullptr. With
// KeepWorld::Yes the local pose is recomputed so that the world pose stays.
void Node::SetParent(Node* parent, KeepWorld keep) {
  if (parent == _parent) return;
  if (_doomed || _gone) return;  // already being removed with its subtree
  // A cycle would leave the walks up the parents, such as Path and Root, without an end.
  if (parent == this || (parent && parent->IsBelow(*this))) {
    _runtime->GetLog().Error("Node '" + Path() + "' cannot be placed under its own descendant '" + parent->Path() + "'");
    return;
  }
  // The world pose depends on the old parent chain, so it is read before the links change.
  Vec3 worldPosition, worldScale;
  Quat worldRotation;
  if (keep == KeepWorld::Yes) {
    worldPosition = Position();
    worldRotation = Rotation();
    worldScale = LossyScale();
  }
  Touch();
  Node* oldParent = _parent;
  if (_parent) {
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  }
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  _runtime->SetRootMembership(*this, oldParent);
  if (keep == KeepWorld::Yes) {
    if (!_parent || _parent->WorldIsIdentity()) {
      // under identity the stored values pass through untouched, bit for bit
      _localPosition = worldPosition;
      _localRotation = worldRotation;
      _localScale = worldScale;
    } else {
      _localPosition = _parent->PointToLocal(worldPosition);
      // World rotation is parent times local, so the parent's inverse goes on the left.
      _localRotation = _parent->Rotation().Inverse() * worldRotation;
      const Vec3 ps = _parent->LossyScale();
      // A world scale of 3 under a parent scale of 2 is stored as 1.5; an axis the parent flattens
      // to 0 gets 0 in place of a division by zero.
      _localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                     ps.z != 0 ? worldScale.z / ps.z : 0};
    }
  }
  const bool wasOn = _onInTree;
  RefreshOnInTree();
  // Attachments are refreshed only when the move changed whether the node is on in the tree.
  if (wasOn != _onInTree) _runtime->RefreshSubtree(*this);
}

Node* Node::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<size_t>(index)];
}

Node* Node::FindChild(std::string_view name) const {
  for (Node* child : _children)
    if (child->_name == name) return child;
  return nullptr;
}

Node* Node::FindPath(std::string_view path) const {
  const Node* n = this;
  size_t start = 0;
  // "Bar/Arrow" looks up "Bar", restarts at 4 and ends with "Arrow". The bound includes
  // path.size() so that "Bar/" yields an empty last part and is refused, as is an empty path.
  while (n && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part.empty()) return nullptr;
    n = n->FindChild(part);
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(n);
}

int Node::SiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _runtime->_roots;
  auto it = std::find(list.begin(), list.end(), this);
  // -1 means the node is in neither list, as with a prototype's root.
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _runtime->_roots;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // Clamped after the erase, so the index counts among the other siblings: in a list of 4, an
  // index of 9 becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Relies on the clamp in SetSiblingIndex to bring the huge index down to the end.
void Node::MoveToLastSibling() { SetSiblingIndex(1 << 30); }

bool Node::WorldIsIdentity() const {
  for (const Node* n = this; n; n = n->_parent) {
    if (!(n->_localPosition == Vec3{}) || !n->_localRotation.IsIdentity() || !(n->_localScale == Vec3::One())) return false;
  }
  return true;
}

Vec3 Node::PointToWorld(const Vec3& local) const {
  // Scale, rotation and position apply in this order, then the parent's; PointToLocal undoes them
  // in reverse, starting from the topmost node.
  Vec3 p = _localScale == Vec3::One() ? local : Scaled(local, _localScale);
  p = _localRotation.Rotate(p);
  if (!(_localPosition == Vec3{})) p = p + _localPosition;
  return _parent ? _parent->PointToWorld(p) : p;
}

Vec3 Node::PointToLocal(const Vec3& world) const {
  Vec3 p = _parent ? _parent->PointToLocal(world) : world;
  if (!(_localPosition == Vec3{})) p = p - _localPosition;
  p = _localRotation.Inverse().Rotate(p);
  if (!(_localScale == Vec3::One())) {
    // A zero scale cannot be undone, so that axis comes back as 0.
    p = {_localScale.x != 0 ? p.x / _localScale.x : 0, _localScale.y != 0 ? p.y / _localScale.y : 0,
         _localScale.z != 0 ? p.z / _localScale.z : 0};
  }
  return p;
}

Vec3 Node::Position() const { return _parent ? _parent->PointToWorld(_localPosition) : _localPosition; }

void Node::SetPosition(const Vec3& world) { SetLocalPosition(_parent ? _parent->PointToLocal(world) : world); }

Quat Node::Rotation() const { return _parent ? _parent->Rotation() * _localRotation : _localRotation; }

void Node::SetRotation(const Quat& world) {
  SetLocalRotation(_parent ? (_parent->Rotation().Inverse() * world).Normalized() : world);
}

// Multiplies the scales without regard to rotation, so a turned node under an unevenly scaled
// parent can differ from what ToWorld gives.
Vec3 Node::LossyScale() const { return _parent ? Scaled(_parent->LossyScale(), _localScale) : _localScale; }

void Node::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 direction = target - Position();
  // A target at the node's own position gives no direction, so the rotation stays as it is.
  if (direction == Vec3{}) return;
  SetRotation(Quat::LookRotation(direction, up));
}

void Node::RotateAround(const Vec3& pivot, const Vec3& axis, float degrees) {
  const Quat turn = Quat::AngleAxis(degrees, axis);
  SetPosition(pivot + turn.Rotate(Position() - pivot));
  SetRotation((turn * Rotation()).Normalized());
}

Mat4 Node::ToWorld() const {
  const Mat4 local = Mat4::Trs(_localPosition, _localRotation, _localScale);
  return _parent ? _parent->ToWorld() * local : local;
}

Attachment& Node::AddAttachment(std::unique_ptr<Attachment> attachment) {
  // The reference is taken before the move empties the pointer; the node owns the attachment from
  // the next line on.
  Attachment& a = *attachment;
  _attachments.push_back(std::move(attachment));
  _runtime->AttachToRuntime(a, *this);
  return a;
}

Attachment* Node::AttachNamed(std::string_view className) { return TypeRegistry::Global().Attach(*this, className); }

}  // namespace Engine
