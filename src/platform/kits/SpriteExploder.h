#pragma once
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

class GameObject;
class Transform;

// What a sprite looks like to the slicer: its outline in the frame's local units (the
// transform of the object that drew or carried it), and how it was drawn.
struct ExplodeSource {
  std::vector<Vector2> outline;
  Transform* frame = nullptr;
  Color colour{0.6f, 0.6f, 0.6f, 1};
  int sortingOrder = 0;
};

// The sprite slicer's explode operation: blows an object apart into dynamic debris.
class SpriteExploder {
 public:
  static constexpr const char* SlicedTag = "Sliced";
  // Older debris starts to go once there is more than this.
  static inline int maxPieces = 40;
  static inline float pieceSeconds = 4.0f;
  static inline float fadeSeconds = 1.5f;
  // Pieces fly off at about this many units per second for each unit of force.
  static inline float speedPerForce = 0.35f;

  // Cuts the object's outline (its SpriteRenderer's polygon, box or circle, else its
  // collider's, else the first sprite among its children) by cuts random lines. Each piece
  // becomes a dynamic body in the object's colour, tagged "Sliced", pushed away from the
  // middle by force for one physics step, and fades out after a few seconds. The object
  // itself goes at once from sight and touch and is destroyed at the end of the frame.
  // Destructible ground is no sprite to slice: it stays, with the tag it had before the
  // shell that hit it renamed it. Returns the pieces.
  static std::vector<GameObject*> Explode(GameObject* target, int cuts, float force);

  // False when the object has nothing to cut.
  static bool SourceOf(GameObject* target, ExplodeSource& out);
  // Debris from earlier explosions still in the scene.
  static int LivePieces();
};

}  // namespace bv
