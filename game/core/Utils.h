// Shared helpers used all over the game: cached number labels and waits, run-after-delay,
// percent rolls, enum names, and small operations on a node's subtree.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"
#include "engine/time/Routine.h"

namespace Engine {
class Node;
class UiBox;
class ViewCamera;
}

class Utils {
 public:
  Utils() = delete;

  // Plain decimal digits, "-" for negatives; the same text object for the same value.
  static const std::string& IntToString(int value);
  // Two decimals and a point whatever the device language ("1.50"); cached like IntToString.
  static const std::string& FloatToString(double value);

  // The cached wait of `time` seconds of game time, one per exact value: co_await Utils::GetWait(0.5);
  static const Engine::WaitGameSeconds& GetWait(double time);
  // Start it on an attachment: waits GetWait(time), then calls action if set. Stopping the
  // attachment's routines first means the action never runs.
  static Engine::Routine WaitForAction(std::function<void()> action, double time);

  // A chance of `value` percent: true when a draw in [0, 100] (both ends) is at most value.
  static bool RandomValue(double value);

  // The name of the member with that value, or nothing.
  template <Engine::NamedEnum T>
  static std::optional<std::string> GetStringEnumOfValue(int value);
  // The member named `value`, ignoring case, or nothing: the caller decides what a bad name means.
  template <Engine::NamedEnum T>
  static std::optional<T> ParseEnum(std::string_view value);

  // Discards every direct child; they go at the end of the frame, children added later stay.
  static void DeleteChilden(Engine::Node& t);
  // The layer of the node and of every node below it, to any depth.
  static void SetGameLayerRecursive(Engine::Node& go, int layer);
  // The layer of the root and of every node below it, switched-off ones included.
  static void SetLayerAllChildren(Engine::Node& root, int layer);

  // Screen and world through the main camera; nothing (and an error line) without one.
  // The world point, on the element's plane, under the element's screen position.
  static std::optional<Engine::Vec2> GetWorldPositionOfCanvasElement(const Engine::UiBox& element);
  // A screen point (x, y, depth from the camera) to the world.
  static std::optional<Engine::Vec3> GetWorldPositionOfCanvasElement(const Engine::Vec3& screenPoint);
  // A world point to the screen (x, y in pixels from the bottom-left, depth).
  static std::optional<Engine::Vec3> GetCanvasPositionOfPosition(const Engine::Vec3& worldPoint);

 private:
  // Reals are keyed by their exact bits, so -0 and NaN get entries of their own.
  struct ExactRealLess {
    bool operator()(double a, double b) const;
  };
  struct Caches {
    std::map<double, Engine::WaitGameSeconds, ExactRealLess> _waitForSeconds;
    std::map<double, std::string, ExactRealLess> _floatToString;
    std::unordered_map<int, std::string> _intToString;  // counters look one up every frame
  };
  static Caches& Cached();
  static Engine::ViewCamera* MainCamera(const char* caller);
};

template <Engine::NamedEnum T>
std::optional<std::string> Utils::GetStringEnumOfValue(int value) {
  const std::optional<T> member = Engine::EnumFromValue<T>(value);
  if (!member) return std::nullopt;
  return std::string(*Engine::EnumName(*member));
}

template <Engine::NamedEnum T>
std::optional<T> Utils::ParseEnum(std::string_view value) {
  return Engine::EnumFromName<T>(value, true);
}
