#include "platform/sdk/AdvertNotification.h"

#include <algorithm>

namespace bv {

int AdvertNotification::Add(Action action) {
  int token = nextToken++;
  handlers.push_back({token, std::make_shared<Action>(std::move(action))});
  return token;
}

void AdvertNotification::Remove(int token) {
  std::erase_if(handlers, [token](const Entry& e) { return e.token == token; });
}

bool AdvertNotification::Contains(int token) const {
  return std::any_of(handlers.begin(), handlers.end(),
                     [token](const Entry& e) { return e.token == token; });
}

void AdvertNotification::Raise() {
  // Over a copy, so a handler that removes itself does not shift the next one out of turn;
  // a handler removed by an earlier one in this raise no longer runs.
  std::vector<Entry> snapshot = handlers;
  for (const Entry& e : snapshot)
    if (Contains(e.token) && *e.action) (*e.action)();
}

}  // namespace bv
