// Weak checked handles. Anything that may be destroyed while others still name it
// (nodes, attachments, subscribers) derives from Trackable; a Ref<T> to it empties the
// moment it is destroyed, so nothing ever calls into a freed object.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

namespace Engine {

class Trackable;

namespace Detail {
// Shared between an object and its handles; outlives the object while handles remain.
struct LifeBlock {
  Trackable* object = nullptr;
  uint32_t handles = 0;
};
}  // namespace Detail

class Trackable {
 public:
  Trackable() = default;
  Trackable(const Trackable&) : Trackable() {}  // a copy is a new object: its handles start empty
  Trackable& operator=(const Trackable&) { return *this; }
  virtual ~Trackable() { EndLife(); }

 protected:
  // Empties every handle now (the object is going away even if its memory is not freed yet).
  void EndLife();

 private:
  template <class T>
  friend class Ref;
  Detail::LifeBlock* Block() const;

  mutable Detail::LifeBlock* _life = nullptr;
};

inline Detail::LifeBlock* Trackable::Block() const {
  if (!_life) _life = new Detail::LifeBlock{const_cast<Trackable*>(this), 0};
  return _life;
}

inline void Trackable::EndLife() {
  if (!_life) return;
  _life->object = nullptr;
  if (_life->handles == 0) delete _life;
  _life = nullptr;
}

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: an empty handle reads naturally as nullptr
  Ref(T* object) { Reset(object); }  // NOLINT: handles are made from pointers everywhere
  Ref(T& object) { Reset(&object); }  // NOLINT
  Ref(const Ref& o) : _block(o._block), _ptr(o._ptr) { Acquire(); }
  Ref(Ref&& o) noexcept : _block(std::exchange(o._block, nullptr)), _ptr(std::exchange(o._ptr, nullptr)) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {  // NOLINT: upcasts are implicit, like pointers
    if (U* p = o.Get()) Reset(static_cast<T*>(p));
  }
  ~Ref() { Release(); }

  Ref& operator=(const Ref& o) {
    if (this != &o) {
      Release();
      _block = o._block;
      _ptr = o._ptr;
      Acquire();
    }
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    if (this != &o) {
      Release();
      _block = std::exchange(o._block, nullptr);
      _ptr = std::exchange(o._ptr, nullptr);
    }
    return *this;
  }
  Ref& operator=(T* object) {
    Reset(object);
    return *this;
  }

  T* Get() const { return _block && _block->object ? _ptr : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  // True when the handle was set and its object is gone.
  bool Expired() const { return _block && !_block->object; }

  void Reset(T* object = nullptr) {
    Release();
    if (!object) return;
    _block = static_cast<const Trackable*>(object)->Block();
    _ptr = object;
    Acquire();
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  void Acquire() {
    if (_block) ++_block->handles;
  }
  void Release() {
    if (!_block) return;
    if (--_block->handles == 0 && !_block->object) delete _block;
    _block = nullptr;
    _ptr = nullptr;
  }

  Detail::LifeBlock* _block = nullptr;
  T* _ptr = nullptr;
};

}  // namespace Engine
