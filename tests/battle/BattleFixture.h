#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data_LoaderController.h"
#include "levels/GameFixture.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/kits/DestructibleSprite.h"
#include "platform/kits/DestructibleSprites.h"
#include "player/AmmunationController.h"
#include "player/ButtonMoveController.h"
#include "player/TankAiming.h"

namespace battle_test {

// Collects every line logged at Error level while it lives.
class ErrorLog {
 public:
  ErrorLog() {
    previous = bv::Log::SetSink(
        [this](bv::LogLevel level, const std::string& category, const std::string& text) {
          if (level >= bv::LogLevel::Error) lines.push_back(category + ": " + text);
        });
  }
  ~ErrorLog() { bv::Log::SetSink(previous); }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;

  std::string Joined() const {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
  }
  std::vector<std::string> lines;

 private:
  bv::Log::Sink previous;
};

// The real battle scene, loaded the way the level map loads it, on a save in which the
// player owns the first tank with a stock of its light shells.
class BattleFixture : public bv::test::GameFixture {
 protected:
  void SetUp() override { SetUpWithTank(1); }

  // The save owns and equips this tank, with ten of every shell loaded into it.
  void SetUpWithTank(int tank) {
    GameFixture::SetUp();
    bv::Screen::SetSize(1280, 720);
    bv::Input::ResetState();
    TankAiming::RepairTank.Clear();
    ButtonMoveController::left = ButtonMoveController::right = false;
    Data_LoaderController::SetInt("Tank_" + std::to_string(tank) + "_Bought", 1);
    Data_LoaderController::SetInt("SelectedTank", tank);
    Data_LoaderController::SetInt("FirstFreeShell", 1);
    for (int shell = 1; shell <= 10; ++shell)
      Data_LoaderController::SetInt(AmmunationController::CountKey(shell, tank), 10);
  }

  void TearDown() override {
    bv::Input::ResetState();
    TankAiming::RepairTank.Clear();
    GameFixture::TearDown();
  }

  void UseSwipe() { Data_LoaderController::SetString("ControllSetting", "screenSwipe"); }

  // Loads the level and runs frames until it is the active scene and its tank is placed.
  bool LoadLevel(const std::string& name = "Level1-1") {
    bv::SceneManager::LoadScene(name);
    if (!FramesUntilScene(name)) return false;
    for (int i = 0; i < 10 && !TankAiming::Instance; ++i) Frames(1);
    return static_cast<bool>(TankAiming::Instance);
  }

  static bv::GameObject* Tank() {
    return TankAiming::Instance ? TankAiming::Instance->gameObject() : nullptr;
  }

  static bv::DestructibleSprite* Ground() {
    const auto& all = bv::DestructibleSprites::All();
    return all.empty() ? nullptr : all.front();
  }

  // The world y of the ground's top surface under x, searched from above.
  static float SurfaceY(float x, float from = 40) {
    bv::DestructibleSprite* ground = Ground();
    if (!ground) return -1000;
    for (float y = from; y > -30; y -= 0.05f)
      if (ground->IsSolidAt({x, y})) return y;
    return -1000;
  }

  // A finger down, moved through the points, lifted; one frame each, as a player swipes.
  static void Swipe(int finger, std::vector<bv::Vector2> points) {
    bv::Input::InjectTouch(finger, points.front(), bv::TouchPhase::Began);
    Frames(1);
    for (size_t i = 1; i < points.size(); ++i) {
      bv::Input::InjectTouch(finger, points[i], bv::TouchPhase::Moved);
      Frames(1);
    }
    bv::Input::InjectTouch(finger, points.back(), bv::TouchPhase::Ended);
    Frames(1);
  }
};

}  // namespace battle_test
