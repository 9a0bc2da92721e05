#include "combat/BarellGasController.h"
#include "combat/HpBlockController.h"
#include "combat/Hp_Controller_Enemy.h"
#include "combat/MineController.h"
#include "enemies/HpControllerDogface.h"
#include "enemies/HpControllerHowitzer.h"
#include "enemies/HpControllersFlyMustang.h"
#include "levels/GameFixture.h"

namespace bv::test {
namespace {

class LevelMaxScoreTest : public GameFixture {
 protected:
  // What a run that destroys everything on the loaded battlefield scores.
  static int Perfect() {
    int sum = 0;
    for (Scene* scene : Engine::LoadedScenes()) {
      for (const auto& o : scene->objects()) {
        for (auto* c : o->GetComponents<Hp_Controller_Enemy>()) sum += c->scoreForDeath;
        for (auto* c : o->GetComponents<HpControllerHowitzer>()) sum += c->scoreForDeath;
        for (auto* c : o->GetComponents<HpControllerDogface>()) sum += c->scoreForDeath;
        for (auto* c : o->GetComponents<HpControllersFlyMustang>()) sum += c->scoreForDeath;
        for (auto* c : o->GetComponents<HpBlockController>()) sum += c->ScoreForDestroy;
        for (auto* c : o->GetComponents<BarellGasController>()) sum += c->ScoreForDestroy;
        for (auto* c : o->GetComponents<MineController>()) sum += c->score;
      }
    }
    return sum;
  }
};

// Stars rank a best score against the level's maximum: the maximum must be what a perfect
// run scores on that level, whether its scene is written out or described.
TEST_F(LevelMaxScoreTest, EveryLevelsMaximumIsWhatDestroyingEverythingScores) {
  nlohmann::json levels;
  std::string error;
  ASSERT_TRUE(ContentLibrary::ReadJson("levels.json", levels, error)) << error;
  int checked = 0;
  for (const nlohmann::json& item : levels["item"]) {
    const std::string name = item.value("Name", "");
    if (!SceneManager::SceneExists(name)) continue;
    ASSERT_TRUE(SceneManager::LoadScene(name)) << SceneManager::LastError();
    Frames(1);
    EXPECT_EQ(item.value("maxScore", -1.0f), static_cast<float>(Perfect())) << name;
    ++checked;
  }
  EXPECT_GE(checked, 4);
}

}  // namespace
}  // namespace bv::test
