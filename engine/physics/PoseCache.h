// The world poses of the nodes that carry shapes and bodies (and of their ancestors), brought
// up to date at every refresh, so queries see poses set this frame: a node is read again only
// when it is listed as changed since the last refresh, and a world pose is recomputed only
// where the node's local pose or an ancestor's world pose changed.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"

namespace Engine {

// Tracked nodes must stay alive until Forget: the world forgets the nodes removed at each
// flush, and only a runtime being torn down frees nodes without telling its systems.
class PoseCache {
 public:
  // What a refresh reads and compares, kept small: the refresh walks all of them.
  struct Entry {
    Node* node = nullptr;  // nullptr once the node was removed
    Node* parentNode = nullptr;
    int parent = -1;
    int firstChild = -1;   // tracked children, linked through nextSibling
    int nextSibling = -1;
    uint32_t changed = 0;  // refresh stamp of the last change
    uint32_t queued = 0;   // refresh stamp of the last time it was up for reading
    uint32_t settled = 0;  // refresh stamp of the last time it (and its ancestors) were brought up to date
    LayerId layer = 0;
    bool fresh = true;
    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale;
  };
  struct World {
    Mat4 matrix;
    Quat rotation;
    Vec3 Position() const { return {matrix.m[3][0], matrix.m[3][1], matrix.m[3][2]}; }
  };

  // The entry of a node (its ancestors are tracked too), made on first request.
  int Track(Node& node);
  // Nodes removed at a flush, before they are freed.
  void Forget(std::span<Node* const> nodes);
  void Clear();
  // Reads the tracked nodes among `moved` (the nodes that changed since the last refresh), the
  // new ones, and the children of those whose world pose changed; a node moved under another
  // parent is linked to it (tracked now if it was not). False when a tracked node's parent was
  // removed before it: the caller clears and tracks again. `changes` counts the entries whose
  // world pose changed.
  bool Refresh(uint32_t stamp, std::span<Node* const> moved, size_t& changes);

  const Entry& operator[](int index) const { return _entries[static_cast<size_t>(index)]; }
  const World& WorldOf(int index) const { return _worlds[static_cast<size_t>(index)]; }
  // The entries whose world pose changed at the last refresh.
  std::span<const int> Changed() const { return _changed; }
  size_t Size() const { return _entries.size(); }
  // Entries of removed nodes still taking room.
  size_t Dead() const { return _dead; }

 private:
  void Compose(size_t index);
  void Relink(size_t index, uint32_t stamp);
  void Queue(int index, uint32_t stamp);
  bool Settle(size_t index, uint32_t stamp, size_t& changes);
  void Link(int child, int parent);
  void Unlink(int child);

  std::vector<Entry> _entries;
  std::vector<World> _worlds;
  std::unordered_map<const Node*, int> _index;
  std::vector<int> _fresh;  // entries made since the last refresh
  std::vector<int> _work;   // a refresh's entries to read
  std::vector<int> _changed;
  size_t _dead = 0;
};

}  // namespace Engine
