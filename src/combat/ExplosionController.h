#pragma once
#include "platform/engine/Behaviour.h"

// A short-lived blast: a circle trigger sized to its radius with a radial push. What it
// touches is blown apart, set off, or pushed.
class ExplosionController : public bv::Behaviour {
 public:
  // Set by whoever made the blast, before its first frame.
  float explosionRadius = 1;

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
};
