#pragma once
#include <limits>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit2D.h"

namespace bv {

class Collider2D;

// World settings and queries. Layer masks are bit masks of layers (Layers::GetMask). Queries
// see triggers unless queriesHitTriggers is off, and a ray that starts inside a collider hits it
// at its start unless queriesStartInColliders is off.
class Physics2D {
 public:
  static constexpr unsigned AllLayers = 0xFFFFFFFFu;
  static constexpr unsigned IgnoreRaycastLayer = 1u << 2;
  static constexpr unsigned DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static Vector2 gravity();
  static void SetGravity(Vector2 g);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static bool queriesStartInColliders();
  static void SetQueriesStartInColliders(bool hit);

  // The collision matrix: colliders on ignored layer pairs neither collide nor trigger.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // The nearest hit. A ray of (near) zero length is a point probe: it hits a collider that
  // contains the origin, including colliders that answer the point test themselves.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = kInfinity,
                              unsigned layerMask = DefaultRaycastLayers);
  // Every collider hit, nearest first, each once.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = kInfinity,
                                              unsigned layerMask = DefaultRaycastLayers);
  static RaycastHit2D Linecast(Vector2 start, Vector2 end,
                               unsigned layerMask = DefaultRaycastLayers);

  static Collider2D* OverlapCircle(Vector2 center, float radius,
                                   unsigned layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                   unsigned layerMask = DefaultRaycastLayers);
  static Collider2D* OverlapPoint(Vector2 point, unsigned layerMask = DefaultRaycastLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point,
                                                  unsigned layerMask = DefaultRaycastLayers);

  // Brings every body to its transform now instead of before the next step.
  static void SyncTransforms();
};

}  // namespace bv
