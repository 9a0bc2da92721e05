/*
 * When a track is destroyed, sets its hull's mass to 500, unless the hull is being destroyed too.
 */
#include "player/TrackController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"

BV_COMPONENT(TrackController);

void TrackController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Tank", Tank);
}

void TrackController::OnDestroy() {
  if (Tank && !Tank->IsDestroying()) Tank->SetMass(500);
}
