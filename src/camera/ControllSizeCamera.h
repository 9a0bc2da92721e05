#pragma once
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"

namespace bv {
class RectTransform;
}

// Fits the level panel to the screen's shape: wide screens show it as authored, squarer
// ones enlarge it and widen its scroll content.
class ControllSizeCamera : public bv::Behaviour {
 public:
  bv::Ref<bv::GameObject> LevelPanel;
  bv::Ref<bv::RectTransform> ViewP;
  bv::Ref<bv::RectTransform> Content;

  void SetSize();

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
