#pragma once

namespace bv {

class Signal;

// Menu sounds.
class UiClips {
 public:
  static Signal Click(float sampleRate);
};

}  // namespace bv
