#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/Autoplay.h"
#include "app/MachineGunner.h"
#include "battle/BattleFixture.h"
#include "enemies/HpControllerDogface.h"
#include "levels/PauseController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/input/InputEvent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "player/ItemShell.h"
#include "player/MiniGun_Controller.h"
#include "settings/SettingsManager.h"

namespace battle_test {
namespace {

using bv::InputEvent;
using bv::Vector2;

// One finger's life as the bot moved it: where it went down, moved and lifted.
struct Stroke {
  Vector2 down;
  Vector2 up;
  int moves = 0;
  bool lifted = false;
};

// The bot in a real battle with every touch it makes recorded as the input pass applies it.
class AutoplayHandsTest : public BattleFixture {
 protected:
  void SetUp() override {}  // each case picks its tank first

  void Start(int tank, const std::string& level) {
    SetUpWithTank(tank);
    bv::Random::InitState(1);
    ASSERT_TRUE(LoadLevel(level));
    Frames(60);
    bv::Input::SetObserver([this](const InputEvent& e) {
      std::vector<Stroke>& strokes = fingers[e.id];
      if (e.kind == InputEvent::Kind::FingerDown) strokes.push_back({e.position, e.position});
      if (strokes.empty()) return;
      if (e.kind == InputEvent::Kind::FingerMove) ++strokes.back().moves;
      if (e.kind == InputEvent::Kind::FingerUp) {
        strokes.back().up = e.position;
        strokes.back().lifted = true;
      }
    });
    bv::Engine::AddSystem(&bot);
  }
  void TearDown() override {
    bv::Input::SetObserver({});
    bv::Engine::RemoveSystem(&bot);
    BattleFixture::TearDown();
  }

  // Runs frames until `done` holds; false after `seconds`.
  template <class Done>
  static bool FramesUntil(float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Frames(1);
      if (done()) return true;
    }
    return false;
  }

  static int Shots() {
    int fired = 0;
    for (int shell = 1; shell <= 10; ++shell)
      fired += 10 - Data_LoaderController::GetInt(AmmunationController::CountKey(shell, tankId));
    return fired;
  }

  static bv::GameObject* Slot(int shellId) {
    for (const auto& slot : AmmunationController::instance->itemShell)
      if (slot && slot->GetComponent<ItemShell>()->shellID == shellId) return slot.Get();
    return nullptr;
  }

  static float SoldiersHp() {
    float hp = 0;
    for (bv::Scene* scene : bv::Engine::LoadedScenes())
      for (auto& o : scene->objects())
        if (auto* soldier = o->GetComponent<HpControllerDogface>())
          hp += soldier->IsKilled ? 0 : soldier->hp;
    return hp;
  }

  static inline int tankId = 1;
  bv::Autoplay bot;
  std::map<int, std::vector<Stroke>> fingers;
};

// Any real drag is far past the power cap: the bot never sets the range by a short drag.
TEST_F(AutoplayHandsTest, EverySwipeIsAFullPowerDragThatFires) {
  tankId = 1;
  Start(1, "Level1-1");
  ASSERT_TRUE(FramesUntil(60, [] { return Shots() >= 3; }));
  const std::vector<Stroke>& swipes = fingers[1];
  ASSERT_GE(swipes.size(), 3u);
  for (const Stroke& s : swipes) {
    if (!s.lifted) continue;
    EXPECT_GE((s.up - s.down).magnitude(), 20.0f);
    // A drag, not a jump: the finger moves on the way there.
    EXPECT_GE(s.moves, 2);
    EXPECT_LT(s.down.x, bv::Screen::width() / 2.0f);
    EXPECT_LT(s.up.x, bv::Screen::width() / 2.0f);
  }
  EXPECT_FLOAT_EQ(TankAiming::Instance->vDistance.magnitude(), 6.0f);
}

// A new player's save aims with the stick: the bot picks swiping in the pause menu's settings,
// as a player would, so the choice is stored like any other; then the battle runs on.
TEST_F(AutoplayHandsTest, ChoosesSwipingInThePauseMenusSettings) {
  tankId = 1;
  Start(1, "Level1-1");
  ASSERT_EQ(SettingsManager::Instance->controller, Settings::joistick);
  ASSERT_TRUE(FramesUntil(2, [] { return PauseController::Instance->GetStatusPause(); }));
  ASSERT_TRUE(FramesUntil(
      5, [] { return Data_LoaderController::GetString("ControllSetting") == "screenSwipe"; }));
  ASSERT_TRUE(FramesUntil(5, [] { return !PauseController::Instance->GetStatusPause(); }));
  EXPECT_FALSE(PauseController::Instance->PausePanel->activeInHierarchy());
  // Pause, settings, the scheme, back, play: each a tap that went down and came up.
  ASSERT_EQ(fingers[3].size(), 5u);
  for (const Stroke& tap : fingers[3]) EXPECT_TRUE(tap.lifted);
  EXPECT_TRUE(FramesUntil(60, [] { return Shots() >= 1; }));
}

// A tank with a machine gun holds a finger on the right half over the soldiers and cuts them
// down with it.
TEST_F(AutoplayHandsTest, HoldsTheMachineGunOnSoldiersInsteadOfShelling) {
  tankId = 3;
  Start(3, "Level1-3");
  ASSERT_TRUE(bv::MachineGunner::Fitted());
  const float before = SoldiersHp();
  bool gunFired = false;
  ASSERT_TRUE(FramesUntil(40, [&] {
    gunFired = gunFired || static_cast<bool>(MiniGun_Controller::Instance->bulletsFire);
    return SoldiersHp() < before;
  }));
  EXPECT_TRUE(gunFired);
  const std::vector<Stroke>& gun = fingers[bv::MachineGunner::kFinger];
  ASSERT_FALSE(gun.empty());
  for (const Stroke& s : gun) EXPECT_GT(s.down.x, bv::Screen::width() / 2.0f);
}

// Against armour the bot taps the hardest-hitting kind's slot before it fires, and it does so
// through the slot button.
TEST_F(AutoplayHandsTest, TapsTheHeaviestShellSlotAgainstATank) {
  tankId = 1;
  Start(1, "Level1-1");
  bv::GameObject* burrower = Slot(3);  // damage 26, the caliber's heaviest
  ASSERT_NE(burrower, nullptr);
  ASSERT_NE(AmmunationController::instance->activeShell, 3);
  ASSERT_TRUE(FramesUntil(30, [] { return AmmunationController::instance->activeShell == 3; }));
  bv::Canvas::ForceUpdateCanvases();
  const Vector2 centre = burrower->GetComponent<bv::RectTransform>()->ScreenCentre();
  ASSERT_FALSE(fingers[3].empty());
  EXPECT_LT((fingers[3].back().down - centre).magnitude(), 2.0f);
}

}  // namespace
}  // namespace battle_test
