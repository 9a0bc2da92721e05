#pragma once
#include "platform/engine/Math.h"
#include "platform/sdk/HouseAdvert.h"

namespace bv {

class RenderDevice;

// What a house advert shows while it is up: the animated card, the countdown and the one
// button. It knows nothing of input or notifications; HouseAdverts drives it.
class AdvertOverlay {
 public:
  enum class Kind { Interstitial, Rewarded };

  void Open(Kind kind, const HouseAdvert& advert, float seconds);
  void Close() { open = false; }
  bool IsOpen() const { return open; }
  Kind kind() const { return kind_; }

  // Real seconds.
  void Advance(float dt) { elapsed += dt; }
  float SecondsLeft() const;
  bool CountdownOver() const { return SecondsLeft() <= 0; }
  // The button collects a rewarded video once its countdown is over.
  bool ButtonCollects() const { return kind_ == Kind::Rewarded && CountdownOver(); }

  // The button in logical pixels (origin top-left, y down) of a screen this size.
  Rect ButtonRect(Vector2 screen) const;
  void Draw(RenderDevice& device) const;

 private:
  void DrawScreen(RenderDevice& device, Rect area, float scale) const;
  void DrawTank(RenderDevice& device, Vector2 base, float unit, Color hull, Color accent,
                float barrelDegrees, float wheelTurn, bool facingLeft) const;

  bool open = false;
  Kind kind_ = Kind::Interstitial;
  HouseAdvert advert;
  float length = 5;
  float elapsed = 0;
};

}  // namespace bv
