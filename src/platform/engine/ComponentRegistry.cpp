/*
 * Keeps two linked tables: a name leads to a C++ type, and the type leads to its factory, name and
 * callable methods. Static registrars fill them before main, Create reads them by name, and NameOf
 * and FindMethod start from a live object's dynamic type.
 */
#include "platform/engine/ComponentRegistry.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Log.h"

namespace bv {

namespace {
struct TypeInfo {
  std::string name;
  ComponentRegistry::Factory factory;
  std::unordered_map<std::string, ComponentRegistry::Method> methods;
};
struct Tables {
  std::unordered_map<std::string, std::type_index> byName;
  std::unordered_map<std::type_index, TypeInfo> byType;
};
// A function-local static is built on first use, so registrars in other source files can run in
// whatever order static initialisation takes.
Tables& T() {
  static Tables t;
  return t;
}
const std::string kEmpty;
}  // namespace

void ComponentRegistry::Register(const std::string& name, std::type_index type, Factory factory) {
  auto& t = T();
  t.byName.insert_or_assign(name, type);
  // The entry may already exist because a method was registered first; filling in its fields keeps
  // those methods.
  auto& info = t.byType[type];
  info.name = name;
  info.factory = std::move(factory);
}

void ComponentRegistry::RegisterMethod(std::type_index type, const std::string& method, Method fn) {
  T().byType[type].methods[method] = std::move(fn);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
  auto& t = T();
  auto it = t.byName.find(name);
  if (it == t.byName.end()) return nullptr;
  // Register writes both tables, so a name found in byName has an entry here.
  auto& info = t.byType.at(it->second);
  auto c = info.factory();
  c->typeName_ = info.name;
  return c;
}

bool ComponentRegistry::Has(const std::string& name) { return T().byName.count(name) != 0; }

const std::string& ComponentRegistry::NameOf(const Component& c) {
  auto& t = T();
  auto it = t.byType.find(typeid(c));
  return it == t.byType.end() ? kEmpty : it->second.name;
}

const ComponentRegistry::Method* ComponentRegistry::FindMethod(const Behaviour& b,
                                                               const std::string& method) {
  auto& t = T();
  // The lookup uses the exact dynamic type and does not climb to base classes. An inherited method
  // is found when it was registered with the derived type.
  auto it = t.byType.find(typeid(b));
  if (it == t.byType.end()) return nullptr;
  auto m = it->second.methods.find(method);
  return m == it->second.methods.end() ? nullptr : &m->second;
}

}  // namespace bv
