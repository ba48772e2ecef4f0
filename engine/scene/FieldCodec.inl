// Template parts of the field codecs that need whole nodes and type records.
#pragma once

#include <any>

#include "engine/scene/Node.h"
#include "engine/scene/TypeInfo.h"

namespace Engine {

template <class T>
T* FirstOfType(Node& node) {
  return node.Get<T>();
}

template <class... Args>
const typename FieldCodec<Signal<Args...>>::Invoker* FieldCodec<Signal<Args...>>::FindMethod(const TypeInfo& info,
                                                                                            std::string_view method) {
  auto it = info.methods.find(method);
  if (it == info.methods.end()) return nullptr;
  return std::any_cast<Invoker>(&it->second);
}

}  // namespace Engine
