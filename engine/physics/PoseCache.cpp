// Pose table: bitwise comparison of local poses, ancestors settled before their children,
// composition down the tree.
#include "engine/physics/PoseCache.h"

#include "engine/core/Bytes.h"

namespace Engine {

// Keeps world poses in a table whose indices hold until Clear. Track appends a node after its
// ancestors and lists it as fresh. Refresh puts the moved nodes and the fresh entries on a work
// list, where Settle reads each one, recomposes it if something differs and queues its children on
// the same list. Stamps in the entries record what a refresh has queued, settled and changed, so
// every refresh needs a stamp no entry carries yet; zero is taken by new entries. After Refresh
// returns false the table is only partly updated.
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
  if (parent >= 0) Link(index, parent);
  _fresh.push_back(index);
  return index;
}

void PoseCache::Link(int child, int parent) {
  Entry& c = _entries[static_cast<size_t>(child)];
  Entry& p = _entries[static_cast<size_t>(parent)];
  c.parent = parent;
  c.nextSibling = p.firstChild;
  p.firstChild = child;
}

// `link` points at the index that refers to the child, be it the parent's firstChild or a
// sibling's nextSibling, so a first child needs no separate case. With children 7, 5, 3, unlinking
// 5 makes 7's nextSibling 3.
void PoseCache::Unlink(int child) {
  Entry& c = _entries[static_cast<size_t>(child)];
  if (c.parent < 0) return;
  int* link = &_entries[static_cast<size_t>(c.parent)].firstChild;
  while (*link >= 0 && *link != child) link = &_entries[static_cast<size_t>(*link)].nextSibling;
  if (*link == child) *link = c.nextSibling;
  c.parent = -1;
  c.nextSibling = -1;
}

void PoseCache::Forget(std::span<Node* const> nodes) {
  for (Node* node : nodes) {
    auto it = _index.find(node);
    if (it == _index.end()) continue;
    // The entry keeps its place so other indices still fit. Children still linked to it make
    // Settle return false.
    _entries[static_cast<size_t>(it->second)].node = nullptr;
    _index.erase(it);
    ++_dead;
  }
}

void PoseCache::Clear() {
  _entries.clear();
  _worlds.clear();
  _index.clear();
  _fresh.clear();
  _changed.clear();
  _dead = 0;
}

void PoseCache::Relink(size_t index, uint32_t stamp) {
  Node* parent = _entries[index].node->Parent();
  // a parent not tracked yet is tracked now and read in this refresh, before its child
  const int parentIndex = parent ? Track(*parent) : -1;
  // Refresh has already emptied _fresh into the work list, and Settle reads only queued entries,
  // so without this a parent tracked just now would keep its default pose.
  for (int made : _fresh) Queue(made, stamp);
  _fresh.clear();
  // Must come before Link, which overwrites the parent and nextSibling that Unlink follows.
  Unlink(static_cast<int>(index));
  _entries[index].parentNode = parent;
  if (parentIndex >= 0) Link(static_cast<int>(index), parentIndex);
}

void PoseCache::Queue(int index, uint32_t stamp) {
  Entry& e = _entries[static_cast<size_t>(index)];
  if (e.queued == stamp) return;
  e.queued = stamp;
  _work.push_back(index);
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

bool PoseCache::Refresh(uint32_t stamp, std::span<Node* const> moved, size_t& changes) {
  changes = 0;
  _work.clear();
  _changed.clear();
  for (const Node* node : moved) {
    if (auto it = _index.find(node); it != _index.end()) Queue(it->second, stamp);
  }
  for (int index : _fresh) Queue(index, stamp);
  _fresh.clear();
  // Indexed, because Queue may reallocate _work during the loop.
  for (size_t k = 0; k < _work.size(); ++k) {  // grows as changed entries queue their children
    if (!Settle(static_cast<size_t>(_work[k]), stamp, changes)) return false;
  }
  return true;
}

bool PoseCache::Settle(size_t index, uint32_t stamp, size_t& changes) {
  if (_entries[index].settled == stamp) return true;
  const Node* n = _entries[index].node;
  if (!n) return true;
  // the ancestors first: one of them may change now and queue its children
  if (const int parent = _entries[index].parent; parent >= 0) {
    if (!_entries[static_cast<size_t>(parent)].node) return false;
    if (!Settle(static_cast<size_t>(parent), stamp, changes)) return false;
  }
  _entries[index].settled = stamp;
  // The ancestors are settled by now, so a change above would already have queued this entry;
  // unqueued means its world pose still holds.
  if (_entries[index].queued != stamp) return true;
  bool parentMoved = false;
  if (n->Parent() != _entries[index].parentNode) {
    Relink(index, stamp);  // may track new entries: references into the table are taken after it
    if (const int parent = _entries[index].parent; parent >= 0 && !Settle(static_cast<size_t>(parent), stamp, changes))
      return false;
    // Set even if the new parent stood still or there is none: the old world pose was composed
    // under another parent.
    parentMoved = true;
  }
  Entry& e = _entries[index];
  if (e.parent >= 0) parentMoved = parentMoved || _entries[static_cast<size_t>(e.parent)].changed == stamp;
  // Copied outside the comparison, so a new layer alone does not count as a change.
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
    Compose(index);
    e.changed = stamp;
    ++changes;
    _changed.push_back(static_cast<int>(index));
    for (int c = e.firstChild; c >= 0; c = _entries[static_cast<size_t>(c)].nextSibling) Queue(c, stamp);
  }
  return true;
}

}  // namespace Engine
