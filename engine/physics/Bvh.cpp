// Median-split tree building over item centres, bottom-up refits and the ray slab test.
#include "engine/physics/Bvh.h"

#include <algorithm>

namespace Engine {

namespace {
// Builds a binary tree over the non-empty boxes by halving them at the median centre, then keeps
// it current by refitting node boxes without changing the tree's shape. Build also fills the leaf
// and parent maps, which Refit climbs from a moved item to the root. Refit's result compares the
// present total surface area with the built one, so a caller can tell when the tree has become
// loose. RayEnter is the slab test with which the ray walk culls and orders children.
constexpr int kLeafItems = 4;
// Keeps the walks inside their fixed stacks of 64 entries: a walk holds at most about one waiting
// sibling per level. A leaf at this depth may hold more than kLeafItems.
constexpr int kMaxDepth = 28;

// Aabb::Add, inlined for the build and refit loops (same comparisons, same results).
void Grow(Aabb& box, const Vec3& p) {
  box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
  box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
}

void Grow(Aabb& box, const Aabb& other) {
  // Items that went keep their place in a leaf with an empty box; its corners must not stretch the
  // node.
  if (other.IsEmpty()) return;
  Grow(box, other.min);
  Grow(box, other.max);
}
}  // namespace

void Bvh::Clear() {
  _nodes.clear();
  _items.clear();
  _leafOf.clear();
  _parentOf.clear();
  _area = 0;
  _builtArea = 0;
}

void Bvh::Build(std::span<const Aabb> boxes) {
  Clear();
  for (size_t i = 0; i < boxes.size(); ++i)
    if (!boxes[i].IsEmpty()) _items.push_back(static_cast<int>(i));
  if (_items.empty()) return;
  // the splits compare centres many times over: work them out once
  _centres.resize(boxes.size());
  for (int item : _items) _centres[static_cast<size_t>(item)] = boxes[static_cast<size_t>(item)].Centre();
  _nodes.reserve(_items.size() / 2 + 2);
  _nodes.emplace_back();
  BuildNode(boxes, 0, 0, static_cast<int>(_items.size()), 0);
  // Sums leaves and inner nodes alike; this is the baseline for the ratio Refit returns.
  for (const Node& n : _nodes) _builtArea += n.box.SurfaceArea();
  _area = _builtArea;
  // Sized by item number, not by kept items, so items left out as empty stay at -1 and Refit can
  // refuse them.
  _leafOf.assign(boxes.size(), -1);
  _parentOf.assign(_nodes.size(), -1);
  for (size_t n = 0; n < _nodes.size(); ++n) {
    const Node& node = _nodes[n];
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i)
        _leafOf[static_cast<size_t>(_items[static_cast<size_t>(i)])] = static_cast<int>(n);
    } else {
      _parentOf[static_cast<size_t>(node.first)] = _parentOf[static_cast<size_t>(node.first + 1)] = static_cast<int>(n);
    }
  }
}

void Bvh::BuildNode(std::span<const Aabb> boxes, int nodeIndex, int begin, int end, int depth) {
  Aabb box, centres;
  for (int i = begin; i < end; ++i) {
    const Aabb& b = boxes[static_cast<size_t>(_items[static_cast<size_t>(i)])];
    Grow(box, b);
    Grow(centres, _centres[static_cast<size_t>(_items[static_cast<size_t>(i)])]);
  }
  const int count = end - begin;
  // The node is indexed afresh at each use, because adding children may move the storage of _nodes
  // and would leave a reference dangling.
  _nodes[static_cast<size_t>(nodeIndex)].box = box;
  if (count <= kLeafItems || depth >= kMaxDepth) {
    _nodes[static_cast<size_t>(nodeIndex)].first = begin;
    _nodes[static_cast<size_t>(nodeIndex)].count = count;
    return;
  }
  const Vec3 spread = centres.Size();
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  // Splitting by count keeps both halves non-empty even if all centres coincide: 5 items give
  // leaves of 2 and 3.
  const int mid = begin + count / 2;
  auto* items = _items.data();
  const Vec3* centre = _centres.data();
  float Vec3::*const key = axis == 0 ? &Vec3::x : (axis == 1 ? &Vec3::y : &Vec3::z);
  // ties broken by item number, so the split does not depend on the sort's own order
  std::nth_element(items + begin, items + mid, items + end, [centre, key](int a, int b) {
    const float ca = centre[a].*key;
    const float cb = centre[b].*key;
    return ca < cb || (ca == cb && a < b);
  });
  // Both children are added before either is built, so the right one is always left + 1 and both
  // come after their parent. The walks and Refit's backward pass rely on this.
  const int left = static_cast<int>(_nodes.size());
  _nodes.emplace_back();
  _nodes.emplace_back();
  _nodes[static_cast<size_t>(nodeIndex)].first = left;
  _nodes[static_cast<size_t>(nodeIndex)].count = 0;
  BuildNode(boxes, left, begin, mid, depth + 1);
  BuildNode(boxes, left + 1, mid, end, depth + 1);
}

float Bvh::Refit(std::span<const Aabb> boxes, std::span<const int> moved) {
  // mark the moved items' leaves and everything above them (a climb stops at a marked node)
  _stale.assign(_nodes.size(), 0);
  // An unknown item ends the refit before any node box has changed.
  for (int item : moved) {
    if (item < 0 || static_cast<size_t>(item) >= _leafOf.size() || _leafOf[static_cast<size_t>(item)] < 0)
      return Aabb::kInf;
    for (int n = _leafOf[static_cast<size_t>(item)]; n >= 0 && !_stale[static_cast<size_t>(n)];
         n = _parentOf[static_cast<size_t>(n)])
      _stale[static_cast<size_t>(n)] = 1;
  }
  // children always come after their parent, so one backward pass sees children first
  for (size_t n = _nodes.size(); n-- > 0;) {
    if (!_stale[n]) continue;
    Node& node = _nodes[n];
    Aabb box;
    if (node.count > 0) {
      for (int i = node.first; i < node.first + node.count; ++i)
        Grow(box, boxes[static_cast<size_t>(_items[static_cast<size_t>(i)])]);
    } else {
      box = _nodes[static_cast<size_t>(node.first)].box;
      Grow(box, _nodes[static_cast<size_t>(node.first + 1)].box);
    }
    // Only the difference is added, so unmarked nodes need no visit; the sum is a double to limit
    // the rounding that builds up over many refits.
    _area += static_cast<double>(box.SurfaceArea()) - static_cast<double>(node.box.SurfaceArea());
    node.box = box;
  }
  // A built area of 100 that has grown to 150 returns 1.5.
  return _builtArea > 0 ? static_cast<float>(_area / _builtArea) : 1.0f;
}

float Bvh::RayEnter(const Vec3& origin, const Vec3& inv, const bool* flat, const Aabb& box, float maxT) {
  if (box.min.x > box.max.x) return -1;  // a node left with only items that went
  float tmin = 0, tmax = maxT;
  const float o[3] = {origin.x, origin.y, origin.z};
  const float iv[3] = {inv.x, inv.y, inv.z};
  const float lo[3] = {box.min.x, box.min.y, box.min.z};
  const float hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int a = 0; a < 3; ++a) {
    if (flat[a]) {
      // A ray parallel to this slab can't enter it later, so its origin must already lie within
      // it; the faces count as inside.
      if (o[a] < lo[a] || o[a] > hi[a]) return -1;
      continue;
    }
    float t1 = (lo[a] - o[a]) * iv[a];
    float t2 = (hi[a] - o[a]) * iv[a];
    if (t1 > t2) std::swap(t1, t2);
    // As tmin starts at 0, an origin inside the box returns 0. With origin 0, direction 2 and a
    // slab from 4 to 6, the ray enters at t = 2 and leaves at 3.
    tmin = std::max(tmin, t1);
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return -1;
  }
  return tmin;
}

}  // namespace Engine
