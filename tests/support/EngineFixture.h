#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace bv::test {

// Every engine test starts from an empty world at time 0 and leaves one behind.
class EngineFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    Random::InitState(1);
  }
  void TearDown() override { Engine::Reset(); }
  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) Engine::Frame(dt);
  }
};

}  // namespace bv::test
