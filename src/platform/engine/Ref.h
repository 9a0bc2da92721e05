#pragma once
#include <cstddef>

#include "platform/engine/Object.h"

namespace bv {

class GameObject;

// Type-erased part of a handle: just the id.
class RefBase {
 public:
  ObjectId Id() const { return id_; }
  Object* GetObject() const { return Object::Resolve(id_); }
  void Clear() { id_ = {}; }

 protected:
  ObjectId id_;
};

// A handle with a generation: reads as null once its object was destroyed. T may be an
// incomplete type where the handle is only stored or copied.
template <class T>
class Ref final : public RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) { Set(p); }   // NOLINT: handles convert from pointers like pointers do
  Ref& operator=(T* p) {
    Set(p);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    id_ = {};
    return *this;
  }

  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  operator T*() const { return Get(); }  // NOLINT
  explicit operator bool() const { return Object::Resolve(id_) != nullptr; }
  // Comparisons go through the pointer conversion, so handles, pointers and nullptr mix.

  void SetId(ObjectId id) { id_ = id; }

 private:
  void Set(T* p) { id_ = p ? static_cast<const Object*>(p)->GetObjectId() : ObjectId{}; }
};

}  // namespace bv
