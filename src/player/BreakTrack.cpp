/*
 * Holds touched track bodies in place while breakTrack is set, and remembers them so that
 * DontBreak can free them together. With the flag off, touching a track releases those held.
 */
#include "player/BreakTrack.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

BV_COMPONENT(BreakTrack);
BV_METHOD(BreakTrack, DontBreak);

void BreakTrack::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("breakTrack", breakTrack);
}

void BreakTrack::Awake() { instance = this; }

void BreakTrack::OnTriggerEnter2D(bv::Collider2D* other) {
  if (!other || !other->CompareTag("track")) return;
  if (!breakTrack) {
    DontBreak();
    return;
  }
  bv::Rigidbody2D* body = other->attachedRigidbody();
  if (!body) return;
  track.push_back(body);
  // Rotation stays free.
  body->SetConstraints(bv::RigidbodyConstraints2D::FreezePosition);
}

void BreakTrack::DontBreak() {
  // Bodies destroyed meanwhile are skipped.
  for (auto& body : track)
    if (body) body->SetConstraints(bv::RigidbodyConstraints2D::None);
  track.clear();
}
