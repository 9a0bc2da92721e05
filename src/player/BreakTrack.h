#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class Rigidbody2D;
}

// A trap region that pins the track links driving through it, or frees them.
class BreakTrack : public bv::Behaviour {
 public:
  static inline bv::Ref<BreakTrack> instance;

  std::vector<bv::Ref<bv::Rigidbody2D>> track;
  bool breakTrack = true;

  void DontBreak();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void OnTriggerEnter2D(bv::Collider2D* other) override;
};
