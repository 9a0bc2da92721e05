#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {
class Button;
}

// A test screen for the adverts: one button asks for an interstitial, the other for a
// rewarded video with nothing to pay.
class TestAds : public bv::Behaviour {
 public:
  bv::Ref<bv::Button> Inter;
  bv::Ref<bv::Button> Reward;

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
