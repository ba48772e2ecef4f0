// Parent-first pose table: bitwise comparison of local poses, composition down the tree.
#include "engine/physics/PoseCache.h"

#include <cstring>

namespace Engine {

namespace {
template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

int PoseCache::Track(Node& node) {
  if (auto it = _index.find(&node); it != _index.end()) return it->second;
  const int parent = node.Parent() ? Track(*node.Parent()) : -1;
  node.WatchPose();
  Entry e;
  e.node = &node;
  e.parentNode = node.Parent();
  e.parent = parent;
  _entries.push_back(e);
  _worlds.emplace_back();
  const int index = static_cast<int>(_entries.size()) - 1;
  _index.emplace(&node, index);
  return index;
}

void PoseCache::Forget(std::span<Node* const> nodes) {
  for (Node* node : nodes) {
    auto it = _index.find(node);
    if (it == _index.end()) continue;
    _entries[static_cast<size_t>(it->second)].node = nullptr;
    _index.erase(it);
    ++_dead;
  }
}

void PoseCache::Clear() {
  _entries.clear();
  _worlds.clear();
  _index.clear();
  _dead = 0;
}

bool PoseCache::Relink(size_t index) {
  Entry& e = _entries[index];
  Node* parent = e.node->Parent();
  int parentIndex = -1;
  if (parent) {
    const auto it = _index.find(parent);
    // parents come first: a parent tracked later (or not at all) needs the table made again
    if (it == _index.end() || static_cast<size_t>(it->second) >= index) return false;
    parentIndex = it->second;
  }
  e.parentNode = parent;
  e.parent = parentIndex;
  return true;
}

void PoseCache::Compose(size_t index) {
  const Entry& e = _entries[index];
  World& w = _worlds[index];
  const Mat4 local = Mat4::Trs(e.localPosition, e.localRotation, e.localScale);
  if (e.parent < 0) {
    w.matrix = local;
    w.rotation = e.localRotation;
  } else {
    const World& p = _worlds[static_cast<size_t>(e.parent)];
    w.matrix = p.matrix * local;
    w.rotation = p.rotation * e.localRotation;
  }
}

bool PoseCache::Refresh(uint32_t stamp, size_t& changes) {
  changes = 0;
  for (size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = _entries[i];
    const Node* n = e.node;
    if (!n) continue;
    bool parentMoved = false;
    if (e.parent >= 0) {
      const Entry& p = _entries[static_cast<size_t>(e.parent)];
      if (!p.node) return false;
      parentMoved = p.changed == stamp;
    }
    if (!e.fresh && !parentMoved && n->Revision() == e.seen) continue;
    if (n->Parent() != e.parentNode) {
      if (!Relink(i)) return false;
      parentMoved = true;
    }
    e.seen = n->Revision();
    e.layer = n->Layer();
    const Vec3 position = n->LocalPosition();
    const Quat rotation = n->LocalRotation();
    const Vec3 scale = n->LocalScale();
    if (e.fresh || parentMoved || !SameBits(position, e.localPosition) || !SameBits(rotation, e.localRotation) ||
        !SameBits(scale, e.localScale)) {
      e.fresh = false;
      e.localPosition = position;
      e.localRotation = rotation;
      e.localScale = scale;
      Compose(i);
      e.changed = stamp;
      ++changes;
    }
  }
  return true;
}

}  // namespace Engine
