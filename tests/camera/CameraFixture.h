#pragma once
#include "player/BattleFixture.h"

namespace player_test {

// The small battle with the swipe scheme and stock for a few shots.
class CameraFixture : public BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Stock({{1, 10}});
    UseScheme(Settings::screenSwipe);
  }
  CameraController* main() const { return CameraController::Main(); }
  bv::Camera* mainCamera() const { return bv::Camera::main(); }
  bv::Camera* shellCamera() const { return CameraShell::Instance->GetComponent<bv::Camera>(); }
  float TankViewX() const { return tank->transform()->position().x - main()->tankKoefPos; }
  void Fire(bv::Vector2 end = {300, 240}) {
    WaitReload();
    Swipe(1, {{400, 300}, end});
  }
};

}  // namespace player_test
