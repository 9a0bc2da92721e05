#pragma once
#include "platform/engine/Behaviour.h"

// Lets a piece of destructible ground fade out and go. The scene decides when: nothing in the
// game calls these by itself.
class FadeAndDestroyObjects : public bv::Behaviour {
 public:
  // Fades and removes the piece over t seconds, if its outline is at most 2 by 2 units.
  void FadeInDestroyTime(float t);
  // Removes the piece after t seconds without a fade.
  void DestroyToTime(float t);
  // Fading away runs the tint's alpha from t down to 0 (above 1 it still looks solid) with the
  // removal due after t; fading in runs it from 0 up to t.
  bv::Routine FadeImage(bool fadeAway, float t);
};
