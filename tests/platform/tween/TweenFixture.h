#pragma once
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"
#include "support/EngineFixture.h"

namespace bv::test {

// Quarter-second frames add up exactly in floats, so tests can say "at 0.5 s" and mean it.
class TweenFixture : public EngineFixture {
 protected:
  static constexpr float kFrame = 0.25f;

  void TearDown() override {
    Time::SetTimeScale(1);
    EngineFixture::TearDown();
  }
  static Transform* Make(Vector3 position = {}, const char* name = "t") {
    Transform* t = GameObject::Create(name)->transform();
    t->SetPosition(position);
    return t;
  }
  // Whole frames of kFrame covering the given seconds.
  static void Run(float seconds, float frame = kFrame) {
    Frames(static_cast<int>(std::lround(seconds / frame)), frame);
  }
};

}  // namespace bv::test
