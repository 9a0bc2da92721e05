#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerHandlers.h"

// A press-and-hold accelerator: while the pointer rests on its element the push and the
// wheel motors ramp up, and they wind down once it leaves.
class MoveTanks : public bv::Behaviour,
                  public bv::PointerEnterHandler,
                  public bv::PointerExitHandler {
 public:
  bv::Ref<bv::GameObject> Tank;
  bv::Ref<bv::GameObject> Area1;
  bv::Ref<bv::GameObject> Area2;
  std::vector<bv::Ref<bv::GameObject>> Wheel;
  bool speedUp = false;
  float timeSpeed = 0;
  float speedWhell = 0;

  void OnPointerEnter(bv::PointerEventData& e) override;
  void OnPointerExit(bv::PointerEventData& e) override;

  void Fields(bv::FieldVisitor& v) override;
  void Update() override;

 private:
  void AddMotorSpeed(float delta);
};
