// Template parts of the field codecs that need whole nodes and type records.
#pragma once

#include <any>
#include <optional>

#include "engine/scene/Node.h"
#include "engine/scene/TypeInfo.h"

namespace Engine {

template <class T>
T* FirstOfType(Node& node) {
  return node.Get<T>();
}

template <class... Args>
std::optional<typename FieldCodec<Signal<Args...>>::Invoker> FieldCodec<Signal<Args...>>::FindMethod(
    const TypeInfo& info, std::string_view method) {
  auto it = info.methods.find(method);
  if (it == info.methods.end()) return std::nullopt;
  if (const Invoker* exact = std::any_cast<Invoker>(&it->second)) return *exact;
  // a method without arguments may listen to any signal: the arguments are dropped
  if (const auto* bare = std::any_cast<std::function<void(Attachment&)>>(&it->second)) {
    auto call = *bare;
    return Invoker([call](Attachment& target, Args...) { call(target); });
  }
  return std::nullopt;
}

}  // namespace Engine
