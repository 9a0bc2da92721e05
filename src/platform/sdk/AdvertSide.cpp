/*
 * Holds the current side by raw pointer and never deletes it.
 */
#include "platform/sdk/AdvertSide.h"

namespace bv {

AdvertSide* AdvertSide::Install(AdvertSide* side) {
  AdvertSide* previous = current;
  current = side;
  return previous;
}

AdvertSide* AdvertSide::Current() { return current; }

}  // namespace bv
