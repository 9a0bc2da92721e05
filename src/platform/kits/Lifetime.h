#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {

class SpriteRenderer;

// Removes its object after a while, fading every sprite in its tree over the last part of
// it: short-lived effects and the debris of exploded sprites.
class Lifetime final : public Behaviour {
 public:
  float seconds = 1;
  // 0 removes it without a fade (an Animator may be doing the fading).
  float fadeSeconds = 0;

  // Ends it within the given time at the latest, fading over that time.
  void Expire(float within);
  float age() const { return age_; }

  void Fields(FieldVisitor& v) override;
  void Start() override;
  void Update() override;

 private:
  void Fade(float factor);

  float age_ = 0;
  std::vector<Ref<SpriteRenderer>> sprites;
  std::vector<float> baseAlpha;
};

}  // namespace bv
