// Base of a scene component of which one instance is expected. Instance() returns the
// cached component, searching the loaded scenes again when it is missing or was destroyed.
// When none is found it logs "<Type> == null" and returns nullptr: every caller checks.
#pragma once

#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Text.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Attachment.h"

namespace Quillfen::DesignPattern {

template <class T>
class SceneSingleton : public Engine::Attachment {
 public:
  static T* Instance() {
    auto& cache = Cache();
    if (!cache) {
      if (Engine::Runtime* rt = Engine::CurrentRuntime()) cache = rt->FindFirst<T>();
    }
    if (!cache) Engine::CurrentLog().Error(Engine::SimpleTypeName(typeid(T)) + " == null");
    return cache.Get();
  }

 private:
  static Engine::Ref<T>& Cache() {
    static Engine::Ref<T> cache;
    static const bool registered = [] {
      Engine::ProcessState::OnReset(typeid(SceneSingleton<T>).name(), [] { Cache() = nullptr; });
      return true;
    }();
    (void)registered;
    return cache;
  }
};

}  // namespace Quillfen::DesignPattern
