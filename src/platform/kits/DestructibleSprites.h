#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace bv {

class DestructibleSprite;
class GameObject;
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

  // A piece of ground that a stamp cut loose has become an object of its own: a dynamic body
  // with the sprite on it and its outline on the first child. Handlers hear of each one the
  // moment it is made; the owner pointer takes a handler away again.
  using FragmentHandler = std::function<void(GameObject* fragment)>;
  static void SubscribeFragments(const void* owner, FragmentHandler handler);
  static void UnsubscribeFragments(const void* owner);

 private:
  friend class DestructibleSprite;
  static void Add(DestructibleSprite* sprite);
  static void Remove(DestructibleSprite* sprite);
  static void NotifyFragment(GameObject* fragment);
};

}  // namespace bv
