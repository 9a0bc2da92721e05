/*
 * Ramps two area effectors and the wheel motors up while the pointer is over the element, and back
 * down after it leaves. The pointer events only flip speedUp; Update does the work in fixed steps.
 * speedWhell carries the last wheel's motor speed from AddMotorSpeed to the wind-down test.
 */
#include "player/MoveTanks.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/WheelJoint2D.h"

BV_COMPONENT(MoveTanks);

namespace {
constexpr float kRampSeconds = 0.005f;
constexpr float kPushStep = 300;
constexpr float kMotorStep = 16;

bv::AreaEffector2D* EffectorOf(const bv::Ref<bv::GameObject>& area) {
  return area ? area->GetComponent<bv::AreaEffector2D>() : nullptr;
}
}  // namespace

void MoveTanks::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Tank", Tank);
  v("Area1", Area1);
  v("Area2", Area2);
  v("Wheel", Wheel);
}

void MoveTanks::OnPointerEnter(bv::PointerEventData&) { speedUp = true; }
void MoveTanks::OnPointerExit(bv::PointerEventData&) { speedUp = false; }

void MoveTanks::AddMotorSpeed(float delta) {
  for (auto& w : Wheel) {
    auto* joint = w ? w->GetComponent<bv::WheelJoint2D>() : nullptr;
    if (!joint) continue;
    joint->SetMotorSpeed(joint->motorSpeed() + delta);
    speedWhell = joint->motorSpeed();
  }
}

void MoveTanks::Update() {
  bv::AreaEffector2D* a1 = EffectorOf(Area1);
  bv::AreaEffector2D* a2 = EffectorOf(Area2);
  if (speedUp) {
    timeSpeed += bv::Time::deltaTime();
    // The timer restarts from zero, so there is at most one step a frame, however long the frame
    // was.
    if (timeSpeed >= kRampSeconds) {
      timeSpeed = 0;
      if (a1) a1->SetForceVariation(a1->forceVariation() - kPushStep);
      if (a2) a2->SetForceVariation(a2->forceVariation() + kPushStep);
      AddMotorSpeed(kMotorStep);
    }
    return;
  }
  // The wind-down has no timer: it takes one step each frame, so -900 is back at 0 after three
  // frames.
  if (a1 && a1->forceVariation() < 0) a1->SetForceVariation(a1->forceVariation() + kPushStep);
  if (a2 && a2->forceVariation() > 0) a2->SetForceVariation(a2->forceVariation() - kPushStep);
  if (speedWhell > 0) AddMotorSpeed(-kMotorStep);
}
