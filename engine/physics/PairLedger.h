// PairLedger: which pairs of shapes touch, step by step, and the events that follow: a contact
// when two shapes start touching, enter / stay / exit for a shape and a zone. Pairs whose bodies
// did not move keep their state; a pair ends silently when one of its shapes goes.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"

namespace Engine {

class PhysicsWorld;
class Shape;
struct ShapeSlot;

enum class PairEventKind : uint8_t { Contact, Enter, Stay, Exit };

struct PairEvent {
  PairEventKind kind = PairEventKind::Contact;
  Ref<Shape> first;   // contacts: the moving side; zone events: the zone
  Ref<Shape> second;
  Vec3 point;
  Vec3 normal;        // contacts: towards `first`
};

class PairLedger {
 public:
  void BeginStep(uint64_t step) { _step = step; }
  void TouchContact(const ShapeSlot& a, const ShapeSlot& b, const Vec3& point, const Vec3& normalForA);
  void TouchZone(const ShapeSlot& zone, const ShapeSlot& other);
  // Ends the step: pairs that stopped touching leave (zones exit); this step's events go to `out`.
  void EndStep(const PhysicsWorld& world, std::vector<PairEvent>& out);
  // Drops every pair of the shape, without events.
  void Forget(uint64_t shapeId);
  size_t Count() const { return _pairs.size(); }

 private:
  struct Key {
    uint64_t low = 0, high = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high); }
  };
  struct Pair {
    Key key;
    Ref<Shape> a, b;  // zone pairs: a is the zone
    bool zone = false;
    uint64_t lastStep = 0;
  };
  // The pair, made if new; `isNew` tells which.
  Pair& Touch(const ShapeSlot& a, const ShapeSlot& b, bool zone, bool& isNew);
  void Erase(size_t index);

  std::vector<Pair> _pairs;
  std::unordered_map<Key, size_t, KeyHash> _index;
  std::vector<PairEvent> _events;
  uint64_t _step = 0;
};

}  // namespace Engine
