#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class Rigidbody2D;
}

// On a track link: losing it leaves the hull dragging its full weight.
class TrackController : public bv::Behaviour {
 public:
  bv::Ref<bv::Rigidbody2D> Tank;

  void Fields(bv::FieldVisitor& v) override;
  void OnDestroy() override;
};
