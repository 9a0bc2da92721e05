#pragma once
#include <string>

#include "platform/engine/Math.h"

namespace bv {

// One of the game's own adverts: a tank from the garage, its colours and a line of copy.
struct HouseAdvert {
  std::string title = "BRONTOVALE";
  std::string line = "New tanks are waiting in the garage.";
  Color hull{0.42f, 0.5f, 0.3f, 1};
  Color accent{0.78f, 0.7f, 0.42f, 1};
};

}  // namespace bv
