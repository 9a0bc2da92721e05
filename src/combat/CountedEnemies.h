#pragma once

namespace bv {
class GameObject;
}

// The level is won by counting enemy deaths, so an enemy that leaves the battle any other way
// must still die on the way out. Called before a kill zone removes an object and before a
// projectile slices or removes one; never from a destroyed hook, so unloading a scene counts
// nothing.
class CountedEnemies {
 public:
  // Kills every living enemy tank, gun and soldier on this object or under it, and the owner
  // of every weak spot there (each pays and counts once).
  static void KillBeforeRemoval(bv::GameObject* object);
};
