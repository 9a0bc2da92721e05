#include "platform/render/ViewEdgeAnchor.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/FieldVisitor.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace bv {

BV_COMPONENT(ViewEdgeAnchor);

void ViewEdgeAnchor::Fields(FieldVisitor& v) {
  Behaviour::Fields(v);
  v("edge", edge);
  v("offset", offset);
  v("referenceAspect", referenceAspect);
  v("shrinkWhenNarrow", shrinkWhenNarrow);
  v("footY", footY);
}

void ViewEdgeAnchor::Awake() {
  authoredPosition = transform()->localPosition();
  authoredScale = transform()->localScale();
}

void ViewEdgeAnchor::Place(float centreX, float halfWidth, float aspect, float edge, float offset,
                           float referenceAspect, bool shrink, float& x, float& k) {
  // With a 16:9 reference, a 4:3 view gives k = 0.75, so an offset of 2 becomes 1.5. Wider views
  // stay at 1, and a reference of zero or less turns shrinking off.
  k = shrink && referenceAspect > 0 ? std::min(1.0f, aspect / referenceAspect) : 1.0f;
  x = centreX + (edge * 2 - 1) * halfWidth + offset * k;
}

void ViewEdgeAnchor::LateUpdate() {
  Camera* camera = Camera::main();
  if (!camera) return;
  const float aspect = camera->aspect();
  const float halfWidth = camera->orthographicSize * aspect;
  float x = 0, k = 1;
  Place(camera->transform()->position().x, halfWidth, aspect, edge, offset, referenceAspect,
        shrinkWhenNarrow, x, k);
  // The foot stays on the ground: y moves by what the shrink takes off below it.
  const float foot = footY * authoredScale.y;
  Vector3 p = authoredPosition;
  p.x = x;
  p.y = authoredPosition.y + foot - foot * k;
  // Written only on a change (to the bit): a still menu then has nothing to redo.
  auto same = [](Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
  Transform* t = transform();
  if (!same(t->localPosition(), p)) t->SetLocalPosition(p);
  if (!same(t->localScale(), authoredScale * k)) t->SetLocalScale(authoredScale * k);
}

}  // namespace bv
