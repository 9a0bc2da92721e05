#pragma once
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bv::groundtest {

// A slab of ground 40 units wide from y = -4 up to a flat top at y = 0, loaded from a
// template the way a level places it.
inline nlohmann::json SlabTemplate(int layer = 0) {
  return {{"name", "Ground"},
          {"tag", "Ground"},
          {"layer", layer},
          {"components",
           {{{"type", "DestructibleSprite"},
             {"outline", {{-20, -4}, {20, -4}, {20, 0}, {-20, 0}}},
             {"friction", 0.8}}}}};
}

class GroundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Random::InitState(1);
  }
  void TearDown() override {
    Engine::Reset();
    Prefab::ClearRegistered();
  }

  static DestructibleSprite* Slab(int layer = 0, Vector2 at = {}) {
    Prefab::Register("test/Slab", SlabTemplate(layer));
    GameObject* go = Instantiate(Prefab("test/Slab"), Vector3(at.x, at.y, 0), 0);
    return go ? go->GetComponent<DestructibleSprite>() : nullptr;
  }
  static GameObject* Ball(Vector2 at, float radius) {
    GameObject* go = GameObject::Create("Ball");
    go->transform()->SetPosition(at);
    go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return go;
  }
  // Whole physics steps: one frame each.
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(Time::fixedDeltaTime());
  }
};

}  // namespace bv::groundtest
