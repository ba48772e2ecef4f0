// A bounding-volume tree over numbered boxes: the broad phase of the physics world (one
// item per shape) and of mesh shapes (one item per triangle). Built once, refitted when
// items move, walked by boxes and by rays (nearer children first, so rays stop early).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Aabb.h"

namespace Engine {

class Bvh {
 public:
  // Items are the indices of `boxes`; empty boxes are left out.
  void Build(std::span<const Aabb> boxes);
  // New boxes for the `moved` items; only their leaves and the nodes above them are worked out
  // again. An item whose box became empty (one that went) stays in its leaf and meets nothing;
  // its number may come back with a box. Returns how much the moves loosened the tree:
  // the nodes' total surface area over what it was when built; an item the tree does not hold
  // returns infinity (build it again).
  float Refit(std::span<const Aabb> boxes, std::span<const int> moved);
  void Clear();
  bool Empty() const { return _nodes.empty(); }
  // Whether the item has a place in the tree (it had a box when the tree was built).
  bool Holds(int item) const {
    return item >= 0 && static_cast<size_t>(item) < _leafOf.size() && _leafOf[static_cast<size_t>(item)] >= 0;
  }
  int ItemCount() const { return static_cast<int>(_items.size()); }

  // visit(int item) for every item whose box overlaps `box`.
  template <class F>
  void Overlapping(const Aabb& box, F&& visit) const;
  // visit(int item, float& maxT) for items whose box the ray enters before maxT; the visitor
  // shortens maxT when it finds a hit. `dir` need not be unit length: t is in its units.
  template <class F>
  void AlongRay(const Vec3& origin, const Vec3& dir, float maxT, F&& visit) const;

  // Where the ray enters the box within [0, maxT], or a negative value when it does not.
  static float RayEnter(const Vec3& origin, const Vec3& invDir, const bool* flat, const Aabb& box, float maxT);

 private:
  struct Node {
    Aabb box;
    int first = 0;  // leaf: first index in _items; inner: left child (right is first + 1)
    int count = 0;  // items in a leaf; 0 for inner nodes
  };
  void BuildNode(std::span<const Aabb> boxes, int nodeIndex, int begin, int end, int depth);

  std::vector<Node> _nodes;
  std::vector<int> _items;
  std::vector<Vec3> _centres;  // per item number, while building
  std::vector<int> _leafOf;    // per item number: its leaf, or -1
  std::vector<int> _parentOf;  // per node: its parent, -1 for the root
  std::vector<char> _stale;    // per node: a refit works it out again
  float _builtArea = 0;
  double _area = 0;  // the nodes' total surface area now
};

template <class F>
void Bvh::Overlapping(const Aabb& box, F&& visit) const {
  if (_nodes.empty()) return;
  int stack[64];
  int top = 0;
  stack[top++] = 0;
  while (top > 0) {
    const Node& node = _nodes[static_cast<size_t>(stack[--top])];
    if (!node.box.Overlaps(box)) continue;
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i) visit(_items[static_cast<size_t>(i)]);
    } else if (top + 2 <= 64) {
      stack[top++] = node.first + 1;
      stack[top++] = node.first;
    }
  }
}

template <class F>
void Bvh::AlongRay(const Vec3& origin, const Vec3& dir, float maxT, F&& visit) const {
  if (_nodes.empty()) return;
  const bool flat[3] = {dir.x == 0, dir.y == 0, dir.z == 0};
  const Vec3 inv{flat[0] ? 0 : 1 / dir.x, flat[1] ? 0 : 1 / dir.y, flat[2] ? 0 : 1 / dir.z};
  struct Entry {
    int node;
    float t;
  };
  Entry stack[64];
  int top = 0;
  const float t0 = RayEnter(origin, inv, flat, _nodes[0].box, maxT);
  if (t0 < 0) return;
  stack[top++] = {0, t0};
  while (top > 0) {
    const Entry entry = stack[--top];
    if (entry.t > maxT) continue;
    const Node& node = _nodes[static_cast<size_t>(entry.node)];
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i) visit(_items[static_cast<size_t>(i)], maxT);
      continue;
    }
    const float tl = RayEnter(origin, inv, flat, _nodes[static_cast<size_t>(node.first)].box, maxT);
    const float tr = RayEnter(origin, inv, flat, _nodes[static_cast<size_t>(node.first + 1)].box, maxT);
    if (top + 2 > 64) continue;
    // push the farther child first so the nearer one is walked first
    if (tl >= 0 && tr >= 0) {
      if (tl <= tr) {
        stack[top++] = {node.first + 1, tr};
        stack[top++] = {node.first, tl};
      } else {
        stack[top++] = {node.first, tl};
        stack[top++] = {node.first + 1, tr};
      }
    } else if (tl >= 0) {
      stack[top++] = {node.first, tl};
    } else if (tr >= 0) {
      stack[top++] = {node.first + 1, tr};
    }
  }
}

}  // namespace Engine
