#pragma once
#include <string>

namespace bv {

class RenderDevice;

// The banner over every scene while the save file cannot be written (or read): a player
// must see that progress is not being kept, not find out at the next start.
class SaveNotice {
 public:
  // Draws nothing for the empty text.
  static void Draw(RenderDevice& device, const std::string& text);
};

}  // namespace bv
