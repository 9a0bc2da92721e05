#pragma once

namespace bv {

class GameObject;
class Graphic;

// One element under a screen point.
struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
};

}  // namespace bv
