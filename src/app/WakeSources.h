#pragma once

namespace bv {

// What keeps a window loop at its full rate although its last frame showed nothing new: a
// running tween (a slow glide may move less than a pixel a frame), an advert on screen (its
// countdown runs on real time), a finger or mouse button held down.
class WakeSources {
 public:
  static bool AnyActive();
};

}  // namespace bv
