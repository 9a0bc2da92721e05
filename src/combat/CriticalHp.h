#pragma once
#include "platform/engine/Behaviour.h"

class HpControllerDogface;

// A body part of an infantry soldier. A shell or blast here is a death by explosion; a
// machine-gun bullet deals its own damage; a hard knock hurts too.
class CriticalHp : public bv::Behaviour {
 public:
  float hp = 10;
  bv::Ref<HpControllerDogface> HpController;

  void Fields(bv::FieldVisitor& v) override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
  void OnCollisionEnter2D(const bv::Collision2D& collision) override;
};
