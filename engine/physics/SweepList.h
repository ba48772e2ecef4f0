// SweepList: numbered boxes sorted along one axis (the one they spread most along), so a box
// query looks only at the slice of the list it can meet. The broad phase of the shapes that
// move with bodies: they all move every step, which a tree would have to refit, and their
// order changes little from one step to the next, so keeping it sorted costs little.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "engine/render/Aabb.h"

namespace Engine {

class SweepList {
 public:
  // Items are the indices of `boxes`; the axis is chosen again.
  void Rebuild(std::span<const Aabb> boxes);
  // The same items with new boxes: sorted again from the last order.
  void Update(std::span<const Aabb> boxes);

  // visit(int item) for every item whose box overlaps `box`, in increasing item number.
  template <class F>
  void Overlapping(const Aabb& box, F&& visit) const;

 private:
  // Up to this many boxes a scan of them all is cheaper than the slice's search and sort.
  static constexpr size_t kScanAll = 24;
  static float Along(const Vec3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
  struct Entry {
    float lo, hi;  // the box along the axis; an empty box (or one with a NaN) has lo above hi
    int item;
  };
  void Fill(std::span<const Aabb> boxes);

  std::vector<Entry> _entries;  // by lo
  std::vector<Aabb> _boxes;     // in the entries' order
  int _axis = 0;
  float _widest = 0;               // the longest extent along the axis: how far back a query looks
  mutable std::vector<int> _hits;  // a query's items, put in order before they are visited
};

template <class F>
void SweepList::Overlapping(const Aabb& box, F&& visit) const {
  if (_boxes.size() <= kScanAll) {  // few: the boxes are in item order
    for (size_t i = 0; i < _boxes.size(); ++i)
      if (_boxes[i].Overlaps(box)) visit(static_cast<int>(i));
    return;
  }
  if (box.IsEmpty()) return;
  const float lo = Along(box.min, _axis), hi = Along(box.max, _axis);
  // entries starting before lo - widest end before lo
  const float from = lo - _widest;
  auto it = std::lower_bound(_entries.begin(), _entries.end(), from, [](const Entry& e, float v) { return e.lo < v; });
  std::vector<int> hits;
  hits.swap(_hits);  // a visitor may query again
  hits.clear();
  for (auto i = static_cast<size_t>(it - _entries.begin()); i < _entries.size() && _entries[i].lo <= hi; ++i) {
    if (_entries[i].hi >= lo && _boxes[i].Overlaps(box)) hits.push_back(_entries[i].item);
  }
  if (hits.size() > 1) std::sort(hits.begin(), hits.end());
  for (int item : hits) visit(item);
  hits.swap(_hits);
}

}  // namespace Engine
