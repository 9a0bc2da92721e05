#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bv::physics_test {

// An object at pos with a body of the given type, or none (plain scenery).
inline GameObject* Object(const std::string& name, Vector2 pos,
                          std::optional<RigidbodyType2D> type = RigidbodyType2D::Dynamic) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  if (type) go->AddComponent<Rigidbody2D>()->SetBodyType(*type);
  return go;
}
inline GameObject* Box(const std::string& name, Vector2 pos, Vector2 size,
                       std::optional<RigidbodyType2D> type = RigidbodyType2D::Dynamic,
                       bool trigger = false) {
  GameObject* go = Object(name, pos, type);
  auto* box = go->AddComponent<BoxCollider2D>();
  box->SetSize(size);
  box->SetIsTrigger(trigger);
  return go;
}
inline GameObject* Ball(const std::string& name, Vector2 pos, float radius,
                        std::optional<RigidbodyType2D> type = RigidbodyType2D::Dynamic) {
  GameObject* go = Object(name, pos, type);
  go->AddComponent<CircleCollider2D>()->SetRadius(radius);
  return go;
}
inline Rigidbody2D* BodyOf(GameObject* go) { return go->GetComponent<Rigidbody2D>(); }

// Every test starts from an empty engine and a seeded random source; a tick is one frame holding
// exactly one physics step.
class PhysicsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Random::InitState(1);
  }
  void TearDown() override { Engine::Reset(); }

  static void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) Engine::Frame(Time::fixedDeltaTime());
  }
};

// Writes down every contact its object hears, as "enter Other", "exit Other", "hit Other",
// "leave Other"; optional hooks run on each.
class ContactLog : public Behaviour {
 public:
  std::vector<std::string> events;
  std::vector<Collision2D> hits;
  std::function<void(Collider2D*)> onTrigger;
  std::function<void(const Collision2D&)> onHit;

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

  void OnTriggerEnter2D(Collider2D* other) override {
    events.push_back("enter " + other->gameObject()->name);
    if (onTrigger) onTrigger(other);
  }
  void OnTriggerExit2D(Collider2D* other) override {
    events.push_back("exit " + other->gameObject()->name);
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    events.push_back("hit " + c.gameObject->name);
    hits.push_back(c);
    if (onHit) onHit(c);
  }
  void OnCollisionExit2D(const Collision2D& c) override {
    events.push_back("leave " + c.gameObject->name);
  }
};

}  // namespace bv::physics_test
