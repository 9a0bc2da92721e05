#pragma once
#include "platform/engine/Behaviour.h"

namespace bv {

// Keeps a piece of world decoration (a menu's tanks, the sun) at its distance from the left
// or right edge of the main camera's view, whatever the window's shape. On a view narrower
// than the reference aspect it also shrinks with the width, its foot staying where it stood,
// so a tall window still shows the whole piece.
class ViewEdgeAnchor final : public Behaviour {
 public:
  float edge = 0;    // 0: the left edge, 1: the right edge
  float offset = 0;  // world units from that edge, as authored at the reference aspect
  float referenceAspect = 16.0f / 9.0f;
  bool shrinkWhenNarrow = true;
  float footY = 0;  // local y of the point it stands on, kept when it shrinks

  // The piece's x and scale factor for a view of this centre, half-width and aspect.
  static void Place(float viewCentreX, float halfWidth, float aspect, float edge, float offset,
                    float referenceAspect, bool shrink, float& x, float& k);

  void Fields(FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;

 private:
  Vector3 authoredPosition;
  Vector3 authoredScale{1, 1, 1};
};

}  // namespace bv
