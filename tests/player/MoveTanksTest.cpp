#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/ui/PointerEventData.h"
#include "player/BattleFixture.h"
#include "player/MoveTanks.h"

namespace player_test {
namespace {

using MoveTanksTest = BattleFixture;

// Holding the pointer on the accelerator ramps the push and the wheel motors; leaving winds
// them back down.
TEST_F(MoveTanksTest, AcceleratorRampsWhileThePointerRestsOnIt) {
  BuildBattle();
  // The accelerator replaces the hold buttons, which would zero the push every frame.
  bv::GameObject::Find("Controls")->GetComponent<ButtonMoveController>()->SetEnabled(false);
  auto* accel = Spawn({{"name", "Accelerator"}, {"components", {{{"type", "MoveTanks"}}}}})
                    ->GetComponent<MoveTanks>();
  accel->Area1 = tank->transform()->Find("area1")->gameObject();
  accel->Area2 = tank->transform()->Find("area2")->gameObject();
  for (const char* w : {"w1", "w2"})
    accel->Wheel.push_back(tank->transform()->Find(w)->gameObject());
  auto* a1 = accel->Area1->GetComponent<bv::AreaEffector2D>();
  auto* a2 = accel->Area2->GetComponent<bv::AreaEffector2D>();
  bv::PointerEventData e;
  accel->OnPointerEnter(e);
  Frames(5);
  EXPECT_FLOAT_EQ(a1->forceVariation(), -1500);
  EXPECT_FLOAT_EQ(a2->forceVariation(), 1500);
  EXPECT_FLOAT_EQ(accel->speedWhell, 80);
  EXPECT_FLOAT_EQ(accel->Wheel[0]->GetComponent<bv::WheelJoint2D>()->motorSpeed(), 80);
  accel->OnPointerExit(e);
  Frames(2);
  EXPECT_FLOAT_EQ(a2->forceVariation(), 900);
  EXPECT_FLOAT_EQ(accel->speedWhell, 48);
}

}  // namespace
}  // namespace player_test
