// Pair bookkeeping: a hash from shape ids to a dense list, swept at the end of every step.
#include "engine/physics/PairLedger.h"

#include "engine/physics/PhysicsWorld.h"

namespace Engine {

// Remembers touching pairs from step to step and turns changes into events. Each pair sits in a
// dense list, with a hash from its ordered ids to its place, so ids (7, 3) and (3, 7) find the
// same pair. After BeginStep the touch calls stamp pairs with the step number; EndStep then
// settles the pairs without that stamp and hands over the events.
PairLedger::Pair& PairLedger::Touch(const ShapeSlot& a, const ShapeSlot& b, bool zone, bool& isNew) {
  const Key key = a.id < b.id ? Key{a.id, b.id} : Key{b.id, a.id};
  if (auto it = _index.find(key); it != _index.end()) {
    isNew = false;
    return _pairs[it->second];
  }
  isNew = true;
  Pair pair;
  pair.key = key;
  pair.a = a.ref;
  pair.b = b.ref;
  pair.zone = zone;
  _index.emplace(key, _pairs.size());
  _pairs.push_back(std::move(pair));
  return _pairs.back();
}

void PairLedger::TouchContact(const ShapeSlot& a, const ShapeSlot& b, const Vec3& point, const Vec3& normalForA) {
  bool isNew = false;
  Pair& pair = Touch(a, b, false, isNew);
  if (pair.zone) return;
  pair.lastStep = _step;
  if (isNew) _events.push_back({PairEventKind::Contact, a.ref, b.ref, point, normalForA});
}

void PairLedger::TouchZone(const ShapeSlot& zone, const ShapeSlot& other) {
  bool isNew = false;
  Pair& pair = Touch(zone, other, true, isNew);
  // Many touches in one step give one event: the first stamps the pair, the rest stop here.
  if (!pair.zone || pair.lastStep == _step) return;
  pair.lastStep = _step;
  _events.push_back({isNew ? PairEventKind::Enter : PairEventKind::Stay, pair.a, pair.b, {}, {}});
}

void PairLedger::Erase(size_t index) {
  _index.erase(_pairs[index].key);
  if (index + 1 != _pairs.size()) {
    // The last pair fills the hole, so its index entry must follow; callers look at the same place
    // again after an erase.
    _pairs[index] = std::move(_pairs.back());
    _index[_pairs[index].key] = index;
  }
  _pairs.pop_back();
}

void PairLedger::EndStep(const PhysicsWorld& world, std::vector<PairEvent>& out) {
  for (size_t i = 0; i < _pairs.size();) {
    Pair& pair = _pairs[i];
    if (pair.lastStep == _step) {
      ++i;
      continue;
    }
    const Shape* a = pair.a.Get();
    const Shape* b = pair.b.Get();
    if (!a || !b || !world.Usable(*a) || !world.Usable(*b)) {
      Erase(i);
      continue;
    }
    // neither side moved: a resting pair goes on touching
    if (!world.MovedInStep(*a, _step) && !world.MovedInStep(*b, _step)) {
      // A zone pair that was not touched this step still reports Stay, as long as both sides are
      // usable and unmoved.
      if (pair.zone) _events.push_back({PairEventKind::Stay, pair.a, pair.b, {}, {}});
      ++i;
      continue;
    }
    if (pair.zone) _events.push_back({PairEventKind::Exit, pair.a, pair.b, {}, {}});
    Erase(i);
  }
  out.insert(out.end(), _events.begin(), _events.end());
  _events.clear();
}

void PairLedger::Forget(uint64_t shapeId) {
  for (size_t i = 0; i < _pairs.size();) {
    if (_pairs[i].key.low == shapeId || _pairs[i].key.high == shapeId) {
      Erase(i);
    } else {
      ++i;
    }
  }
}

}  // namespace Engine
