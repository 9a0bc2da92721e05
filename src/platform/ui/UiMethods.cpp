/*
 * Keeps a process-wide table of one-argument methods, keyed by component type, argument type and
 * name, so that an event binding can find its target by name.
 */
#include "platform/ui/UiMethods.h"

#include <map>
#include <tuple>

#include "platform/engine/Component.h"

namespace bv {

namespace {
using Key = std::tuple<std::type_index, std::type_index, std::string>;
// Built on first use, because registrars run during static initialisation, when a global map in
// this file might not exist yet.
std::map<Key, UiMethods::Fn>& Table() {
  static std::map<Key, UiMethods::Fn> t;
  return t;
}
}  // namespace

void UiMethods::Register(std::type_index type, std::type_index argType, const std::string& name,
                         Fn fn) {
  Table()[Key(type, argType, name)] = std::move(fn);
}

const UiMethods::Fn* UiMethods::Find(const Component& c, std::type_index argType,
                                     const std::string& name) {
  auto& t = Table();
  auto it = t.find(Key(typeid(c), argType, name));
  return it == t.end() ? nullptr : &it->second;
}

}  // namespace bv
