#pragma once
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

#include "platform/engine/FieldVisitor.h"
#include "platform/ui/PersistentCall.h"

namespace bv {

// A widget event: handlers added in code plus the bindings from the scene file. Invoking runs
// the handlers as they were when it began, so a handler that rebinds its own event (remove
// all, add another) does not run the new one in that same call.
template <class... Args>
class UiEvent {
 public:
  using Handler = std::function<void(Args...)>;

  void AddListener(Handler h) {
    if (h) handlers.push_back(std::make_shared<Handler>(std::move(h)));
  }
  // Code-added handlers only; the scene's bindings stay.
  void RemoveAllListeners() { handlers.clear(); }
  int GetListenerCount() const { return static_cast<int>(handlers.size()); }

  void Invoke(Args... args) const {
    std::vector<PersistentCall> bound = calls;
    std::vector<std::shared_ptr<Handler>> snapshot = handlers;
    for (const PersistentCall& c : bound) CallBound(c, args...);
    for (const auto& h : snapshot) (*h)(args...);
  }

  // Scene bindings, declared as a list field of the widget.
  std::vector<PersistentCall> calls;

 private:
  static void CallBound(const PersistentCall& c) { c.Call(nullptr, nullptr); }
  template <class A>
  static void CallBound(const PersistentCall& c, const A& a) {
    c.Call(&typeid(std::remove_cvref_t<A>), &a);
  }

  std::vector<std::shared_ptr<Handler>> handlers;
};

}  // namespace bv
