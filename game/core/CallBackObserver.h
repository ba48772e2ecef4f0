// One subscription on the bus: a method of a target object taking the payload. Two
// subscriptions are equal when they name the same target and the same method, so
// subscribers build a fresh one for every add and remove. The target is held weakly.
#pragma once

#include <any>
#include <functional>
#include <typeindex>
#include <type_traits>

#include "engine/scene/Ref.h"

namespace Quillfen::DesignPattern {

class CallBackObserver {
 public:
  template <class T>
  CallBackObserver(T* target, void (T::*method)(const std::any& data))
      : _target(static_cast<Engine::Trackable*>(target)),
        _targetId(static_cast<const Engine::Trackable*>(target)),
        _method(method),
        _sameMethod(&SameMethod<void (T::*)(const std::any&)>),
        _call([target, method](const std::any& data) { (target->*method)(data); }) {
    static_assert(std::is_base_of_v<Engine::Trackable, T>, "bus subscribers are trackable objects");
  }
  // For subscribers that ignore the payload.
  template <class T>
  CallBackObserver(T* target, void (T::*method)())
      : _target(static_cast<Engine::Trackable*>(target)),
        _targetId(static_cast<const Engine::Trackable*>(target)),
        _method(method),
        _sameMethod(&SameMethod<void (T::*)()>),
        _call([target, method](const std::any&) { (target->*method)(); }) {
    static_assert(std::is_base_of_v<Engine::Trackable, T>, "bus subscribers are trackable objects");
  }

  bool operator==(const CallBackObserver& o) const {
    return _targetId == o._targetId && _method.type() == o._method.type() && _sameMethod(_method, o._method);
  }

  bool TargetAlive() const { return _target.Alive(); }
  // Calls the method; only while the target is alive.
  void Invoke(const std::any& data) const {
    if (_target.Alive()) _call(data);
  }

 private:
  template <class M>
  static bool SameMethod(const std::any& a, const std::any& b) {
    const M* ma = std::any_cast<M>(&a);
    const M* mb = std::any_cast<M>(&b);
    return ma && mb && *ma == *mb;
  }

  Engine::Ref<Engine::Trackable> _target;
  const void* _targetId;
  std::any _method;
  bool (*_sameMethod)(const std::any&, const std::any&);
  std::function<void(const std::any&)> _call;
};

}  // namespace Quillfen::DesignPattern
