#pragma once
#include "platform/engine/Behaviour.h"

// A kill zone: whatever falls into it is removed, and the player's tank dies on the way.
class DestroyObject : public bv::Behaviour {
 public:
  void OnTriggerEnter2D(bv::Collider2D* other) override;
  void OnCollisionEnter2D(const bv::Collision2D& collision) override;
};
