#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/BattleFixture.h"
#include "catalogue/TanksManagers.h"
#include "enemies/EnemyAiming.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "player/InputController.h"
#include "player/MiniGun_Controller.h"

namespace battle_test {
namespace {

// The first battle with a tank that carries a machine gun, held on the right half of the
// screen as a player holds it. The machine-gun characteristic is set on the services before
// the battle opens, as a bought upgrade would leave it.
class MiniGunTest : public BattleFixture {
 protected:
  void Open(int machineGun, int tank = 3) {
    SetUpWithTank(tank);
    UseSwipe();
    AddSceneWithServices("Lobby");
    bv::SceneManager::LoadScene("Lobby");
    ASSERT_TRUE(FramesUntilScene("Lobby"));
    Frames(2);
    ASSERT_TRUE(TanksManagers::Instance);
    TanksManagers::Instance->tankCharacteristics.machineGun = machineGun;
    ASSERT_TRUE(LoadLevel());
    // The gunners keep quiet, so nothing but the machine gun fires.
    for (bv::Scene* scene : bv::Engine::LoadedScenes())
      for (auto& o : scene->objects())
        if (auto* g = o->GetComponent<EnemyAiming>()) g->visibleDistance = 0;
    Frames(60);
    ASSERT_TRUE(MiniGun_Controller::Instance);
  }
  void SetUp() override {}  // each test opens its own battle

  static MiniGun_Controller* Gun() { return MiniGun_Controller::Instance.Get(); }

  // Holds these fingers still for `frames` frames, then lifts them; returns the bullets fired.
  static int Hold(const std::vector<bv::Vector2>& at, int frames, bool lift = true) {
    int fired = 0;
    bv::Ref<bv::GameObject> last = Gun()->bulletsFire;
    for (size_t f = 0; f < at.size(); ++f)
      bv::Input::InjectTouch(5 + static_cast<int>(f), at[f], bv::TouchPhase::Began);
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      if (Gun()->bulletsFire && Gun()->bulletsFire.Get() != last.Get()) {
        ++fired;
        last = Gun()->bulletsFire;
      }
      for (size_t f = 0; f < at.size(); ++f)
        bv::Input::InjectTouch(5 + static_cast<int>(f), at[f], bv::TouchPhase::Stationary);
    }
    if (lift) {
      for (size_t f = 0; f < at.size(); ++f)
        bv::Input::InjectTouch(5 + static_cast<int>(f), at[f], bv::TouchPhase::Ended);
      Frames(1);
    }
    return fired;
  }

  // A point on the right half, in open sky away from every button.
  static constexpr bv::Vector2 kSky{900, 430};
};

TEST_F(MiniGunTest, At600WithNoPauseOneBulletPerTenthOfASecondHeldAndNoneWhenLetGo) {
  Open(600);
  EXPECT_FLOAT_EQ(Gun()->fireSpeed, 0.1f);
  Gun()->countFire = 0;
  Gun()->fireReload = 0;
  const int fired = Hold({kSky}, 180);  // three seconds
  EXPECT_GE(fired, 25);
  EXPECT_LE(fired, 30);

  // Let go: nothing fires and the timers hold still.
  const float timer = Gun()->timerFireSpeed;
  bv::Ref<bv::GameObject> last = Gun()->bulletsFire;
  Frames(120);
  EXPECT_EQ(Gun()->bulletsFire.Get(), last.Get());
  EXPECT_EQ(Gun()->timerFireSpeed, timer);
}

TEST_F(MiniGunTest, ABurstInterruptedResumesWhereItStopped) {
  Open(600);
  Gun()->countFire = 0;
  Gun()->fireReload = 0;
  Gun()->timerFireSpeed = 0;
  EXPECT_EQ(Hold({kSky}, 3), 0);
  Frames(60);
  // Three more held frames complete the tenth of a second begun before.
  EXPECT_EQ(Hold({kSky}, 4), 1);
}

TEST_F(MiniGunTest, TwoFingersFireTwiceAsFast) {
  Open(600);
  Gun()->countFire = 0;
  Gun()->fireReload = 0;
  const int one = Hold({kSky}, 120);
  Gun()->timerFireSpeed = 0;
  const int two = Hold({kSky, {1000, 400}}, 120);
  EXPECT_GE(two, one * 17 / 10) << one << " then " << two;
  EXPECT_LE(two, one * 22 / 10) << one << " then " << two;
}

TEST_F(MiniGunTest, TheGunTurnsToTheHeldPointAndItsBulletsFlyThere) {
  Open(300);
  const int fired = Hold({kSky}, 90, false);
  ASSERT_GT(fired, 0);
  const bv::Vector3 target = bv::Camera::main()->ScreenToWorldPoint({kSky.x, kSky.y, 0});
  const bv::Vector3 gun = Gun()->miniGun->transform()->position();
  const float wanted = std::atan2(target.y - gun.y, target.x - gun.x) * bv::Mathf::Rad2Deg;
  const float off = std::fmod(Gun()->miniGun->transform()->rotation() - wanted + 720.0f, 360.0f);
  EXPECT_TRUE(off < 1.5f || off > 358.5f) << off;

  bv::GameObject* bullet = Gun()->bulletsFire.Get();
  ASSERT_NE(bullet, nullptr);
  Frames(2);
  const bv::Vector2 v = bullet->GetComponent<bv::Rigidbody2D>()->velocity();
  const bv::Vector2 to = bv::Vector2(target - bullet->transform()->position());
  EXPECT_GT(v.magnitude(), 20);
  EXPECT_GT(v.normalized().x * to.normalized().x + v.normalized().y * to.normalized().y, 0.97f);
}

TEST_F(MiniGunTest, TheRightMouseButtonHoldsTheGunToo) {
  Open(600);
  Gun()->countFire = 0;
  Gun()->fireReload = 0;
  bv::Input::InjectMouseButton(InputController::kMouseRight, true, {500, 500});
  bv::Ref<bv::GameObject> first;
  for (int i = 0; i < 30 && !first; ++i) {
    Frames(1);
    first = Gun()->bulletsFire;
  }
  EXPECT_TRUE(first) << "the left half too: the mouse is not a swipe";
  bv::Input::InjectMouseButton(InputController::kMouseRight, false, {500, 500});
  Frames(1);
  const float timer = Gun()->timerFireSpeed;
  Frames(30);
  EXPECT_EQ(Gun()->timerFireSpeed, timer);
}

TEST_F(MiniGunTest, ATankWithoutAMachineGunCarriesNoneAndNeverFires) {
  Open(0, 1);
  EXPECT_FALSE(Gun()->miniGun->activeSelf());
  EXPECT_FALSE(std::isinf(Gun()->fireSpeed) || std::isnan(Gun()->fireSpeed));
  Gun()->fireReload = 0;
  EXPECT_EQ(Hold({kSky}, 120), 0);
  EXPECT_FALSE(InputController::HoldMiniGun(kSky));
  Gun()->Fire(kSky);
  EXPECT_FALSE(Gun()->bulletsFire);
}

}  // namespace
}  // namespace battle_test
