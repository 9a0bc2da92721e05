#pragma once
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

class DestructibleSprite;
class StampShape;

// Every live destructible sprite, and the operations the game runs on all of them at once.
// While a sprite lives, a render-side system keeps each texture in step with its picture.
class DestructibleSprites {
 public:
  // The game's hardness: 10 is ordinary earth and maps onto the kit's 0.3, which shrinks a
  // shape to 0.91 of its size with a slightly rough rim, so a shell's (5, 5) crater is
  // about 4 units across: a bit less than a tank is long, deep enough to drive down into.
  // 0 takes the shape exactly; 33 and up is the kit's hardest (0.7, rough rims).
  static float KitHardness(float gameHardness);

  // Cuts the named shape (see Shape) into every sprite whose object's layer is in
  // layerMask: centre and size in world units, angle in world degrees, hardness on the
  // game's scale. Returns how many sprites changed.
  static int StampAll(Vector2 centre, Vector2 size, float angleDegrees, const std::string& shape,
                      float gameHardness, unsigned layerMask = ~0u);

  // Hole shapes by name: assets/sprites/NAME.png's alpha when there is such a picture, else
  // for "stamps/crater1" .. "stamps/craterN" a ragged crater drawn for that name, and the
  // circle for "" and "circle". Other names warn once and cut a circle. Made once, then kept.
  static const StampShape& Shape(const std::string& name);

  static const std::vector<DestructibleSprite*>& All();

 private:
  friend class DestructibleSprite;
  static void Add(DestructibleSprite* sprite);
  static void Remove(DestructibleSprite* sprite);
};

}  // namespace bv
