#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bv {

class Prefab;
class FieldVisitor;

// A reference field seen by a visitor: what it points at, and how to point it elsewhere.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual ObjectId Id() const = 0;
  // Points the field at the object if it has the field's type; false otherwise.
  virtual bool Assign(Object* object) = 0;
  // Points the field at what it means on that scene object (the object itself, or its
  // first component of the field's type); false when it has none.
  virtual bool AssignFromGameObject(GameObject* object) = 0;
};

namespace detail {
template <class T>
class RefSlotOf;  // defined in GameObject.h, where the types it needs are complete
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};
}  // namespace detail

// Access to a list field of any element type, so one visitor handles every list.
class ListAccess {
 public:
  virtual ~ListAccess() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void VisitElement(size_t i, FieldVisitor& v) = 0;
};

// A component's configured fields, declared once in its Fields(): that one declaration
// loads it from JSON, saves it and copies it. Enums travel as integers; nested records are
// any type with a `void Fields(FieldVisitor&)` member.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(const char* name, bool& v) = 0;
  virtual void Visit(const char* name, int& v) = 0;
  virtual void Visit(const char* name, float& v) = 0;
  virtual void Visit(const char* name, std::string& v) = 0;
  virtual void Visit(const char* name, Vector2& v) = 0;
  virtual void Visit(const char* name, Vector3& v) = 0;
  virtual void Visit(const char* name, Color& v) = 0;
  virtual void Visit(const char* name, RefSlot& v) = 0;
  virtual void Visit(const char* name, Prefab& v) = 0;
  virtual void VisitList(const char* name, ListAccess& list) = 0;
  virtual void VisitRecord(const char* name, const std::function<void(FieldVisitor&)>& fields) = 0;

  template <class T>
  void operator()(const char* name, T& value);
};

namespace detail {
template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(std::declval<T&>().Fields(std::declval<FieldVisitor&>()))>>
    : std::true_type {};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
class VectorAccess final : public ListAccess {
 public:
  explicit VectorAccess(std::vector<T>& v) : v_(v) {}
  size_t Size() const override { return v_.size(); }
  void Resize(size_t n) override { v_.resize(n); }
  void VisitElement(size_t i, FieldVisitor& visitor) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool b = v_[i];
      visitor("", b);
      v_[i] = b;
    } else {
      visitor("", v_[i]);
    }
  }

 private:
  std::vector<T>& v_;
};
}  // namespace detail

template <class T>
void FieldVisitor::operator()(const char* name, T& value) {
  if constexpr (std::is_enum_v<T>) {
    int i = static_cast<int>(value);
    Visit(name, i);
    value = static_cast<T>(i);
  } else if constexpr (detail::IsVector<T>::value) {
    detail::VectorAccess<typename T::value_type> access(value);
    VisitList(name, access);
  } else if constexpr (detail::IsRef<T>::value) {
    detail::RefSlotOf<T> slot(value);
    Visit(name, slot);
  } else if constexpr (detail::HasFields<T>::value) {
    VisitRecord(name, [&value](FieldVisitor& v) { value.Fields(v); });
  } else {
    Visit(name, value);
  }
}

}  // namespace bv
