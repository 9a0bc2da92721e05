#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace bv {

class Component;
class Behaviour;

// Maps the "type" of a JSON component to its class, and a behaviour class's method names
// to the methods that scheduled calls may reach.
class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;
  using Method = std::function<void(Behaviour*)>;

  static void Register(const std::string& name, std::type_index type, Factory factory);
  static void RegisterMethod(std::type_index type, const std::string& method, Method fn);

  // A new component of that type with its type name set, or null when it is unknown.
  static std::unique_ptr<Component> Create(const std::string& name);
  static bool Has(const std::string& name);
  // The registered name of a component's dynamic type ("" when unregistered).
  static const std::string& NameOf(const Component& c);
  // The method of the behaviour's dynamic type (or of a base class registered with it).
  static const Method* FindMethod(const Behaviour& b, const std::string& method);
};

namespace detail {
template <class T>
struct ComponentRegistrar {
  explicit ComponentRegistrar(const char* name) {
    ComponentRegistry::Register(name, typeid(T),
                                [] { return std::unique_ptr<Component>(new T()); });
  }
};
template <class T>
struct MethodRegistrar {
  MethodRegistrar(const char* name, void (T::*fn)()) {
    ComponentRegistry::RegisterMethod(typeid(T), name,
                                      [fn](Behaviour* b) { (static_cast<T*>(b)->*fn)(); });
  }
};
}  // namespace detail

}  // namespace bv

// In the component's .cpp: BV_COMPONENT(TankAiming); and for scheduled calls by name:
// BV_METHOD(TankAiming, LunchShell);
#define BV_COMPONENT(Type) \
  static ::bv::detail::ComponentRegistrar<Type> bv_component_registrar_##Type(#Type)
#define BV_METHOD(Type, Method)                                                             \
  static ::bv::detail::MethodRegistrar<Type> bv_method_registrar_##Type##_##Method(#Method, \
                                                                                   &Type::Method)
