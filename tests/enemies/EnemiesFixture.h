#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "combat/CombatFixture.h"
#include "levels/LevelCompleteController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "player/TankAiming.h"

namespace enemies_test {

using nlohmann::json;

// A battle without a scene for the enemies of the real templates: the combat fixture's
// earnings and score, the level's enemy count, and a stand-in for the player's tank.
class EnemiesFixture : public combat_test::CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    TankAiming::RepairTank.Clear();
    level = bv::GameObject::Create("Level")->AddComponent<LevelCompleteController>();
    Frames(1);
  }
  void TearDown() override {
    TankAiming::RepairTank.Clear();
    CombatFixture::TearDown();
  }

  // The player's tank: a box tagged "Player" with the aiming behaviour the enemies look for.
  static bv::GameObject* Player(bv::Vector2 at, bv::Vector2 size = {4, 1.5}) {
    return Spawn(
        {{"name", "PlayerTank"},
         {"tag", "Player"},
         {"position", {at.x, at.y, 0}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"size", {size.x, size.y}}}, {{"type", "TankAiming"}}}}});
  }

  static bv::GameObject* Enemy(const std::string& templ, bv::Vector2 at) {
    return Spawn({{"template", templ}, {"position", {at.x, at.y, 0}}});
  }

  // The most copies of an object name alive at once over the frames.
  static int MostAlive(const std::string& name, int frames) {
    int most = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      most = std::max(most, CountNamed(name));
    }
    return most;
  }

  LevelCompleteController* level = nullptr;
};

}  // namespace enemies_test
