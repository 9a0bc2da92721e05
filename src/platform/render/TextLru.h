#pragma once
#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>

#include "platform/render/TextKey.h"

namespace bv {

// A least-recently-used map from text keys to values, bounded by entry count and by a summed
// cost (bytes of texture, say). A hit allocates nothing: the key is hashed from the view.
template <typename Value>
class TextLru {
 public:
  TextLru(size_t maxEntries, size_t maxCost) : maxEntries(maxEntries), maxCost(maxCost) {}

  Value* Find(const TextKey& key) {
    auto it = index.find(key.Hash());
    if (it == index.end() || !it->second->key.Matches(key)) return nullptr;
    order.splice(order.begin(), order, it->second);
    return &it->second->value;
  }

  // Replaces any entry under the key, then evicts the oldest entries past the bounds (never
  // the new one).
  Value& Insert(const TextKey& key, Value value, size_t cost) {
    uint64_t h = key.Hash();
    if (auto it = index.find(h); it != index.end()) Erase(it);
    order.emplace_front();
    Node& node = order.front();
    node.key.Assign(key);
    node.value = std::move(value);
    node.cost = cost;
    node.hash = h;
    index[h] = order.begin();
    totalCost += cost;
    while (order.size() > 1 && (order.size() > maxEntries || totalCost > maxCost))
      Erase(index.find(order.back().hash));
    return node.value;
  }

  void Clear() {
    index.clear();
    order.clear();
    totalCost = 0;
  }
  size_t Size() const { return order.size(); }
  size_t Cost() const { return totalCost; }

 private:
  struct Node {
    StoredTextKey key;
    Value value{};
    size_t cost = 0;
    uint64_t hash = 0;
  };
  using Iter = typename std::list<Node>::iterator;

  void Erase(typename std::unordered_map<uint64_t, Iter>::iterator it) {
    totalCost -= it->second->cost;
    order.erase(it->second);
    index.erase(it);
  }

  size_t maxEntries, maxCost, totalCost = 0;
  std::list<Node> order;
  std::unordered_map<uint64_t, Iter> index;
};

}  // namespace bv
