#pragma once
#include <functional>
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

// One piece of a sliced sprite, in the sprite's local units.
struct SlicePiece {
  std::vector<Vector2> outline;             // counter-clockwise
  std::vector<std::vector<Vector2>> parts;  // convex, counter-clockwise, 3 to 8 vertices
  Vector2 centroid;                         // of the parts
  float area = 0.0f;                        // of the parts
};

struct SliceSettings {
  float minPieceArea = 0.005f;  // smaller pieces are slivers and are dropped
  int maxPartVertices = 8;      // the physics' polygon limit
  // Part vertices closer than this merge; comfortably above the physics' welding distance.
  float minVertexGap = 0.006f;
};

// Cuts a sprite's outline into pieces that can each become a dynamic body. Every cut is a
// whole line through the sprite, so later cuts also split the pieces of earlier ones.
class SpriteSlicer {
 public:
  // Uniform in [0, 1); the game passes its seeded random source so a run replays the same.
  using UniformSource = std::function<float()>;

  struct CutLine {
    Vector2 point;
    Vector2 direction;
  };

  // Lines through random points of the polygon at random angles.
  static std::vector<SlicePiece> Slice(const std::vector<Vector2>& polygon, int cuts,
                                       const UniformSource& random, SliceSettings settings = {});
  static std::vector<SlicePiece> SliceAlong(const std::vector<Vector2>& polygon,
                                            const std::vector<CutLine>& lines,
                                            SliceSettings settings = {});
  // The lines Slice would cut along, drawn from random.
  static std::vector<CutLine> RandomLines(const std::vector<Vector2>& polygon, int cuts,
                                          const UniformSource& random);
};

}  // namespace bv
