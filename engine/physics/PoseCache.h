// The world poses of the nodes that carry shapes and bodies (and of their ancestors), brought
// up to date at every refresh, so queries see poses set this frame: a node is read again only
// when its revision moved since the last refresh, and a world pose is recomputed only where the
// node's local pose or an ancestor's world pose changed.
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
    uint32_t changed = 0;  // refresh stamp of the last change
    LayerId layer = 0;
    uint64_t seen = 0;  // the node's revision when last read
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
  // Reads the tracked nodes whose revision moved. A node moved to the root or under a node
  // tracked before it is linked to its new parent in place; false when it moved under another
  // node: the caller clears and tracks again, as entry numbers change. `changes` counts the
  // entries whose world pose changed.
  bool Refresh(uint32_t stamp, size_t& changes);

  const Entry& operator[](int index) const { return _entries[static_cast<size_t>(index)]; }
  const World& WorldOf(int index) const { return _worlds[static_cast<size_t>(index)]; }
  bool ChangedAt(int index, uint32_t stamp) const { return _entries[static_cast<size_t>(index)].changed == stamp; }
  size_t Size() const { return _entries.size(); }
  // Entries of removed nodes still taking room.
  size_t Dead() const { return _dead; }

 private:
  void Compose(size_t index);
  bool Relink(size_t index);

  std::vector<Entry> _entries;
  std::vector<World> _worlds;
  std::unordered_map<const Node*, int> _index;
  size_t _dead = 0;
};

}  // namespace Engine
