#pragma once
#include <cstdint>

namespace bv {

// Counts changes to the shape of the scenes: a transform moved, turned, scaled, reparented or
// reordered, an object switched on or off, a component added, removed, enabled or disabled,
// a rectangle of the interface re-anchored or resized. Whatever is worked out from those
// alone (the interface layout) is still valid while the count stays where it was.
class SceneChanges {
 public:
  static uint64_t Count() { return count_; }
  static void Note() { ++count_; }

 private:
  static inline uint64_t count_ = 0;
};

}  // namespace bv
