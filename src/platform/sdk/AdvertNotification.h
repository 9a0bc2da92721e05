#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace bv {

// One notification of the advertising side: a list of callbacks without arguments. A
// handler may remove itself, or add others, while the list is being raised; removing one
// never makes the next one skip, and one added during a raise waits for the next raise.
class AdvertNotification {
 public:
  using Action = std::function<void()>;

  // A token for Remove; never 0.
  int Add(Action action);
  void Remove(int token);
  bool Contains(int token) const;
  void Raise();
  size_t Count() const { return handlers.size(); }
  void Clear() { handlers.clear(); }

 private:
  struct Entry {
    int token;
    std::shared_ptr<Action> action;
  };
  std::vector<Entry> handlers;
  int nextToken = 1;
};

}  // namespace bv
