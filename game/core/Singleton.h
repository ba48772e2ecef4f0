// Holder of one plain (non-scene) object per type, made on first use. Only the bus is held
// this way. The held object is process-wide state: the process reset drops it.
#pragma once

#include <memory>
#include <typeinfo>

#include "engine/core/ProcessState.h"

namespace Quillfen::DesignPattern {

template <class T>
class Singleton {
 public:
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) {
      slot = std::make_unique<T>();
      Engine::ProcessState::OnReset(typeid(Singleton<T>).name(), [] { Slot().reset(); });
    }
    return *slot;
  }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

}  // namespace Quillfen::DesignPattern
