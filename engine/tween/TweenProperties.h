// The named tweenable properties of a node (position, alpha, fill, material numbers...),
// each with a kind, a channel, a getter and a setter, so other layers can add theirs.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tween/TweenValue.h"

namespace Engine {

class Node;

struct TweenProperty {
  std::string name;
  TweenValueKind kind = TweenValueKind::Float;
  TweenChannel channel = TweenChannel::Value;
  // False when the node has nothing to read or write (no image, no material...).
  std::function<bool(Node&, std::string_view argument, TweenValue& out)> get;
  std::function<bool(Node&, std::string_view argument, const TweenValue& value)> set;
};

// A property found by name, with the argument its name carried.
struct FoundProperty {
  const TweenProperty* property = nullptr;
  std::string argument;
  explicit operator bool() const { return property != nullptr; }
};

// The engine names its own (position, rotation, scale...); other layers add theirs ("alpha",
// "fill", "tint", "anchored", material numbers) at start-up without the tweens knowing them.
// A name may carry an argument after a colon ("materialNumber:_HsvShift"): the entry
// "materialNumber" receives "_HsvShift".
class TweenProperties {
 public:
  // The process-wide registry (constant data once registered; the engine's own entries are there from the start).
  static TweenProperties& Global();

  // Adds or replaces an entry.
  void Add(TweenProperty property);
  // Typed shorthands: the getter answers nothing when the node lacks what it reads.
  void AddFloat(std::string name, TweenChannel channel, std::function<std::optional<float>(Node&, std::string_view)> get,
                std::function<bool(Node&, std::string_view, float)> set);
  void AddVec2(std::string name, TweenChannel channel, std::function<std::optional<Vec2>(Node&, std::string_view)> get,
               std::function<bool(Node&, std::string_view, Vec2)> set);
  void AddVec3(std::string name, TweenChannel channel, std::function<std::optional<Vec3>(Node&, std::string_view)> get,
               std::function<bool(Node&, std::string_view, const Vec3&)> set);
  void AddColor(std::string name, TweenChannel channel, std::function<std::optional<Color>(Node&, std::string_view)> get,
                std::function<bool(Node&, std::string_view, const Color&)> set);

  FoundProperty Find(std::string_view nameWithArgument) const;

 private:
  TweenProperties();
  std::map<std::string, std::unique_ptr<TweenProperty>, std::less<>> _entries;
};

}  // namespace Engine
