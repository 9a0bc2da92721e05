#pragma once

namespace bv {

class Signal;

// Gun sounds: the tank cannon, the tank's machine gun, the reload and the soldier's rifle.
class WeaponClips {
 public:
  static Signal TankShot(float sampleRate);
  static Signal MiniGun(float sampleRate);
  static Signal Reload(float sampleRate);
  static Signal Rifle(float sampleRate);
};

}  // namespace bv
