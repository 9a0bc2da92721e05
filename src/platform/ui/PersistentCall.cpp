/*
 * Runs an event binding from a scene file by looking its method up by name on the target's
 * components.
 */
#include "platform/ui/PersistentCall.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiMethods.h"

namespace bv {

void PersistentCall::Fields(FieldVisitor& v) {
  v("target", target);
  v("type", type);
  v("method", method);
}

// Components are tried in order and the first match ends the search. On each, a method taking the
// event's value is preferred to one without arguments. A null target or empty method name does
// nothing, silently.
void PersistentCall::Call(const std::type_info* argType, const void* arg) const {
  GameObject* go = target;
  if (!go || method.empty()) return;
  for (const auto& owned : go->components()) {
    Component* c = owned.get();
    if (!type.empty() && ComponentRegistry::NameOf(*c) != type) continue;
    // A disabled component is passed over, so a binding to it ends in the warning below.
    if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
    if (argType) {
      if (const UiMethods::Fn* fn = UiMethods::Find(*c, *argType, method)) {
        (*fn)(c, arg);
        return;
      }
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      if (const ComponentRegistry::Method* m = ComponentRegistry::FindMethod(*b, method)) {
        (*m)(b);
        return;
      }
    }
  }
  if (!warned) {
    // Mutable, so that a const call can limit the warning to once per binding.
    warned = true;
    BV_LOG(Warning, "ui",
           "no method " << (type.empty() ? "" : type + ".") << method << " on '" << go->name
                        << "' for a bound event");
  }
}

}  // namespace bv
