// SweepList: choosing the axis, and keeping the boxes sorted along it.
#include "engine/physics/SweepList.h"

#include <limits>

namespace Engine {

void SweepList::Rebuild(std::span<const Aabb> boxes) {
  // the axis along which the centres spread most: the slices are thinnest there
  Aabb centres;
  for (const Aabb& b : boxes)
    if (!b.IsEmpty()) centres.Add((b.min + b.max) * 0.5f);
  const Vec3 spread = centres.IsEmpty() ? Vec3{} : centres.max - centres.min;
  _axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  _entries.resize(boxes.size());
  for (size_t i = 0; i < boxes.size(); ++i) _entries[i].item = static_cast<int>(i);
  Fill(boxes);
}

void SweepList::Update(std::span<const Aabb> boxes) {
  if (boxes.size() != _entries.size()) return Rebuild(boxes);
  Fill(boxes);
}

void SweepList::Fill(std::span<const Aabb> boxes) {
  if (boxes.size() <= kScanAll) {  // scanned whole, in item order
    _boxes.assign(boxes.begin(), boxes.end());
    return;
  }
  _widest = 0;
  for (Entry& e : _entries) {
    const Aabb& b = boxes[static_cast<size_t>(e.item)];
    e.lo = Along(b.min, _axis);
    e.hi = Along(b.max, _axis);
    if (b.IsEmpty() || !(e.lo <= e.hi)) {  // meets nothing: kept at the end
      e.lo = std::numeric_limits<float>::infinity();
      e.hi = -std::numeric_limits<float>::infinity();
    } else {
      _widest = std::max(_widest, e.hi - e.lo);
    }
  }
  // insertion sort: from the last order only a few entries move, and not far
  for (size_t i = 1; i < _entries.size(); ++i) {
    const Entry e = _entries[i];
    size_t j = i;
    for (; j > 0 && (_entries[j - 1].lo > e.lo || (_entries[j - 1].lo == e.lo && _entries[j - 1].item > e.item)); --j)
      _entries[j] = _entries[j - 1];
    _entries[j] = e;
  }
  _boxes.resize(_entries.size());
  for (size_t i = 0; i < _entries.size(); ++i) _boxes[i] = boxes[static_cast<size_t>(_entries[i].item)];
}

}  // namespace Engine
