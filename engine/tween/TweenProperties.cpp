// The property registry: entries by name, the node's own transform entries made at first use.
#include "engine/tween/TweenProperties.h"

#include "engine/scene/Node.h"

namespace Engine {

// Maps property names to entries whose callbacks read and write a node. The first call of Global()
// builds the registry, and its constructor puts in the transform entries. The typed shorthands
// wrap their callbacks to work on TweenValue and end in Add, which inserts or replaces. Find
// splits a name from its argument and returns a pointer to the entry; the caller hands the
// argument to the callbacks. Entries sit on the heap and are not erased, so such a pointer stays
// good as later ones are added.
TweenProperties& TweenProperties::Global() {
  static TweenProperties registry;
  return registry;
}

TweenProperties::TweenProperties() {
  // The world and the local position share one channel, since both move the same node.
  AddVec3(
      "position", TweenChannel::Position, [](Node& n, std::string_view) { return std::optional<Vec3>(n.Position()); },
      [](Node& n, std::string_view, const Vec3& v) {
        n.SetPosition(v);
        return true;
      });
  AddVec3(
      "localPosition", TweenChannel::Position,
      [](Node& n, std::string_view) { return std::optional<Vec3>(n.LocalPosition()); },
      [](Node& n, std::string_view, const Vec3& v) {
        n.SetLocalPosition(v);
        return true;
      });
  // This is the local scale, although the name has no "local" in it as localPosition does.
  AddVec3(
      "scale", TweenChannel::Scale, [](Node& n, std::string_view) { return std::optional<Vec3>(n.LocalScale()); },
      [](Node& n, std::string_view, const Vec3& v) {
        n.SetLocalScale(v);
        return true;
      });
  // Rotations are built by hand because AddVec3 would mark them as plain Vec3; the Rotation kind
  // is what makes FitToProperty turn given angles into a quaternion.
  auto rotation = [](std::string name, bool world) {
    TweenProperty p;
    p.name = std::move(name);
    p.kind = TweenValueKind::Rotation;
    p.channel = TweenChannel::Rotation;
    // The flag is captured by value because the callback outlives this constructor. Getter and
    // setter both deal in euler angles, not quaternions.
    p.get = [world](Node& n, std::string_view, TweenValue& out) {
      out = TweenValue(world ? n.Euler() : n.LocalEuler());
      return true;
    };
    p.set = [world](Node& n, std::string_view, const TweenValue& v) {
      world ? n.SetEuler(v.AsVec3()) : n.SetLocalEuler(v.AsVec3());
      return true;
    };
    return p;
  };
  Add(rotation("rotation", true));
  Add(rotation("localRotation", false));
}

void TweenProperties::Add(TweenProperty property) {
  auto it = _entries.find(property.name);
  // Whoever holds a pointer to the entry gets the new kind, channel and callbacks from then on.
  if (it != _entries.end()) {
    *it->second = std::move(property);  // in place: running tweens keep pointing at it
    return;
  }
  // The key is copied first because the property, with its name, is moved from in the call below.
  std::string key = property.name;
  _entries.emplace(std::move(key), std::make_unique<TweenProperty>(std::move(property)));
}

namespace {
// An entry whose getter answers a typed value; the caller adds the setter.
template <class T>
TweenProperty WithGetter(std::string name, TweenValueKind kind, TweenChannel channel,
                         std::function<std::optional<T>(Node&, std::string_view)> get) {
  TweenProperty p;
  p.name = std::move(name);
  p.kind = kind;
  p.channel = channel;
  // The typed getter is moved into the wrapper, so the entry owns it and whatever it captured.
  p.get = [get = std::move(get)](Node& n, std::string_view argument, TweenValue& out) {
    std::optional<T> value = get(n, argument);
    // An empty answer becomes false, and out keeps what it held.
    if (!value) return false;
    out = TweenValue(*value);
    return true;
  };
  return p;
}
}  // namespace

// The pattern of all four shorthands: WithGetter fills in everything but the setter, which is
// wrapped here to unpack the TweenValue. They differ only in value type, kind and conversion.
void TweenProperties::AddFloat(std::string name, TweenChannel channel,
                               std::function<std::optional<float>(Node&, std::string_view)> get,
                               std::function<bool(Node&, std::string_view, float)> set) {
  TweenProperty p = WithGetter<float>(std::move(name), TweenValueKind::Float, channel, std::move(get));
  p.set = [set = std::move(set)](Node& n, std::string_view argument, const TweenValue& v) {
    // The setter's own answer is passed on, so a node that lacks the property is reported to the
    // caller.
    return set(n, argument, v.AsFloat());
  };
  Add(std::move(p));
}

void TweenProperties::AddVec2(std::string name, TweenChannel channel,
                              std::function<std::optional<Vec2>(Node&, std::string_view)> get,
                              std::function<bool(Node&, std::string_view, Vec2)> set) {
  TweenProperty p = WithGetter<Vec2>(std::move(name), TweenValueKind::Vec2, channel, std::move(get));
  p.set = [set = std::move(set)](Node& n, std::string_view argument, const TweenValue& v) {
    return set(n, argument, v.AsVec2());
  };
  Add(std::move(p));
}

void TweenProperties::AddVec3(std::string name, TweenChannel channel,
                              std::function<std::optional<Vec3>(Node&, std::string_view)> get,
                              std::function<bool(Node&, std::string_view, const Vec3&)> set) {
  // The callback types hold std::function objects, so they are moved along rather than copied.
  TweenProperty p = WithGetter<Vec3>(std::move(name), TweenValueKind::Vec3, channel, std::move(get));
  p.set = [set = std::move(set)](Node& n, std::string_view argument, const TweenValue& v) {
    return set(n, argument, v.AsVec3());
  };
  Add(std::move(p));
}

void TweenProperties::AddColor(std::string name, TweenChannel channel,
                               std::function<std::optional<Color>(Node&, std::string_view)> get,
                               std::function<bool(Node&, std::string_view, const Color&)> set) {
  TweenProperty p = WithGetter<Color>(std::move(name), TweenValueKind::Color, channel, std::move(get));
  p.set = [set = std::move(set)](Node& n, std::string_view argument, const TweenValue& v) {
    // AsColor is also what FitToProperty uses to complete a colour given as three numbers.
    return set(n, argument, v.AsColor());
  };
  Add(std::move(p));
}

FoundProperty TweenProperties::Find(std::string_view nameWithArgument) const {
  const size_t colon = nameWithArgument.find(':');
  // Without a colon the position is npos, and substr then takes the whole name.
  const std::string_view name = nameWithArgument.substr(0, colon);
  // The map's std::less<> comparison accepts a string_view, so no temporary string is built for
  // the lookup.
  auto it = _entries.find(name);
  if (it == _entries.end()) return {};
  FoundProperty found;
  found.property = it->second.get();
  // Only the first colon splits: "a:b:c" gives the entry "a" and the argument "b:c". The argument
  // is copied, so the result does not depend on the caller's text staying alive.
  if (colon != std::string_view::npos) found.argument = std::string(nameWithArgument.substr(colon + 1));
  return found;
}

}  // namespace Engine
