#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>

namespace bv {

class Component;

// Methods with one argument that scene files may bind to widget events by name (a slider's
// value, the joystick's axis). Methods without arguments come from BV_METHOD.
class UiMethods {
 public:
  using Fn = std::function<void(Component*, const void* arg)>;

  static void Register(std::type_index type, std::type_index argType, const std::string& name,
                       Fn fn);
  // The method of the component's exact type taking that argument type, or null.
  static const Fn* Find(const Component& c, std::type_index argType, const std::string& name);
};

namespace detail {
template <class T, class A>
struct UiMethodRegistrar {
  using Arg = std::remove_cvref_t<A>;
  UiMethodRegistrar(void (T::*fn)(A), const char* name) {
    UiMethods::Register(typeid(T), typeid(Arg), name, [fn](Component* c, const void* arg) {
      (static_cast<T*>(c)->*fn)(*static_cast<const Arg*>(arg));
    });
  }
};
template <class T, class A>
UiMethodRegistrar<T, A> MakeUiMethodRegistrar(void (T::*fn)(A), const char* name) {
  return UiMethodRegistrar<T, A>(fn, name);
}
}  // namespace detail

}  // namespace bv

// In the behaviour's .cpp: BV_UI_METHOD(JoystickController, Move); for void Move(Vector2).
#define BV_UI_METHOD(Type, Method)                       \
  static auto bv_ui_method_registrar_##Type##_##Method = \
      ::bv::detail::MakeUiMethodRegistrar(&Type::Method, #Method)
