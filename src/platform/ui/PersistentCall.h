#pragma once
#include <string>
#include <typeindex>

#include "platform/engine/Ref.h"

namespace bv {

class FieldVisitor;
class GameObject;

// A binding written in a scene file: call `method` on the component of `type` (any component
// when empty) on `target`. One-argument methods get the event's value; methods without
// arguments are called plainly.
//   "onClick": [ { "target": "#panel", "type": "PanelController", "method": "ClickNextLevel" } ]
struct PersistentCall {
  Ref<GameObject> target;
  std::string type;
  std::string method;

  void Fields(FieldVisitor& v);
  // argType is null for events without a value.
  void Call(const std::type_info* argType, const void* arg) const;

 private:
  mutable bool warned = false;
};

}  // namespace bv
