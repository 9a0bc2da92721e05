#pragma once

namespace bv {

class Signal;

// Infantry: the thud of a hit and a short falling groan when a soldier dies.
class StickmanClips {
 public:
  static Signal Hit(float sampleRate, int variant);
  static Signal Death(float sampleRate, int variant);
};

}  // namespace bv
