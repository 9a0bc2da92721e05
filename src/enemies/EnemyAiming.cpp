/*
 * Runs an enemy gunner as a repeating chain of timed steps. StartShooting polls until the target
 * is in range and then waits a random delay, FindAngleAndPower solves the shot, Rotate swings the
 * arm over several frames, and LaunchingArrow probes the path, may fire, and calls StartShooting
 * again. The steps pass angle, power and startTime on through fields, so their order matters.
 * Derived gunners change single steps through the virtual methods.
 */
#include "enemies/EnemyAiming.h"

#include <algorithm>
#include <cmath>

#include "combat/ShellController.h"
#include "enemies/AimTipsEnemyTank.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/TankAiming.h"

BV_COMPONENT(EnemyAiming);
// Invoke names its method by a string, so these names and the ones in the Invoke calls must stay
// the same.
BV_METHOD(EnemyAiming, StartShooting);
BV_METHOD(EnemyAiming, FindAngleAndPower);
BV_METHOD(EnemyAiming, LaunchingArrow);

namespace {
constexpr float kDeg = 57.29578f;
constexpr float kRad = 0.017453292f;
constexpr float kSwingSeconds = 0.5f;
constexpr float kHoldSeconds = 0.5f;

// Before any template is read, so an enemy tank can put its sight on this layer by name.
const bool sightNamed = (bv::Layers::SetName(EnemyAiming::kSightLayer, "EnemySight"), true);

// One probe for every gunner of the battle; a scene that brings none gets one made here.
AimTipsEnemyTank* SharedProbe() {
  if (!AimTipsEnemyTank::instance) {
    bv::GameObject* go = bv::GameObject::Create("AimTipsEnemyTank");
    go->AddComponent<AimTipsEnemyTank>();
  }
  return AimTipsEnemyTank::instance.Get();
}
}  // namespace

void EnemyAiming::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("R_arm", R_arm);
  v("pointStart", pointStart);
  v("bullet", bullet);
  v("minShotDelay", minShotDelay);
  v("maxShotDelay", maxShotDelay);
  v("attack", attack);
  v("visibleDistance", visibleDistance);
  v("armFacing", armFacing);
}

void EnemyAiming::Awake() {
  (void)sightNamed;
  bv::Layers::SetName(kSightLayer, "EnemySight");
  // The sight is seen only by the probe: it touches nothing, and nothing touches it.
  for (int layer = 0; layer < bv::Layers::kCount; ++layer)
    bv::Physics2D::IgnoreLayerCollision(kSightLayer, layer);
}

void EnemyAiming::OnEnable() {
  bv::Ref<EnemyAiming> self = this;
  TankAiming::RepairTank.Subscribe(this, [self] {
    if (self) self->DetectTank();
  });
}

void EnemyAiming::OnDisable() { TankAiming::RepairTank.Unsubscribe(this); }

void EnemyAiming::Start() {
  // Being below 1, this keeps the asin argument in RotateHandsAndBow within its domain at any
  // angle.
  k = 0.4334147f;
  DetectTank();
  angle = 0;
  SharedProbe();
  StartShooting();
}

// Without a player both refs become null, InRange fails, and StartShooting keeps polling until a
// later RepairTank event finds a tank.
void EnemyAiming::DetectTank() {
  TankAiming* player = TankAiming::Instance.Get();
  TankTarget = player ? player->gameObject() : nullptr;
  target = TankTarget;
}

bool EnemyAiming::InRange() const {
  if (!target) return false;
  const bv::Vector2 own(transform()->position());
  const bv::Vector2 other(target->transform()->position());
  return (own - other).magnitude() <= static_cast<float>(visibleDistance);
}

// Range is tested only here, so a tank that drives off during the delay is still aimed at.
void EnemyAiming::StartShooting() {
  if (InRange()) {
    time_between_shots = bv::Random::Range(minShotDelay, maxShotDelay);
    Invoke("FindAngleAndPower", time_between_shots);
  } else {
    Invoke("StartShooting", PollSeconds());
  }
}

void EnemyAiming::FindAngleAndPower() {
  // The player's tank may have gone between the wait and now.
  if (!target) {
    StartShooting();
    return;
  }
  previousAngle = angle;
  const bv::Vector2 t = AimPoint();
  const bv::Vector3 own = transform()->position();
  const float a = t.x, b = t.y, c = own.x, d = own.y;
  const bv::Vector2 n = bv::Vector2(c - a, d - b).normalized();
  // The asin gives the slope of the line from target to gunner. Staying 5 degrees under it lofts a
  // shot to the left above the straight line; on level ground the upper limit is -5.
  angle = bv::Random::Range(-30.0f, std::asin(n.y) * kDeg - 5);
  // With the angle fixed, the drop from the aiming line to the target gives the flight time, and
  // horizontal distance over that time gives the speed. For a gunner at (20, 0), a target at (0,
  // 0) and angle -30, the drop is 11.55, the flight 1.53 s and power -15.05. The negative power
  // turns u, which points right and down, into a shot left and up.
  const float T = std::fabs((d + (a - c) * std::tan(angle * kRad) - b) * 2 / kGravity);
  const float flight = std::sqrt(T);
  power = (a - c) / flight / std::cos(angle * kRad);
  // Standing on the target leaves no flight to solve for; try again next cycle.
  if (!(flight > 0) || !std::isfinite(power)) power = 0;
  startTime = bv::Time::time();
  StartCoroutine(Rotate());
}

// Progress follows the clock, not the frame count: 0.25 s into a swing from 0 to -30 the angle
// passed on is -15. The clamp makes the last step land exactly on angle, and the launch is
// scheduled a frame later.
bv::Routine EnemyAiming::Rotate() {
  bool reached = false;
  while (true) {
    if (reached) {
      Invoke("LaunchingArrow", kHoldSeconds);
      co_return;
    }
    const float p = std::clamp((bv::Time::time() - startTime) / kSwingSeconds, 0.0f, 1.0f);
    RotateHandsAndBow(previousAngle + (angle - previousAngle) * p);
    reached = p >= 1;
    co_await bv::NextFrame();
  }
}

void EnemyAiming::RotateHandsAndBow(float a) {
  if (!R_arm) return;
  // The correction has the same sign as a: for -30 it is about -12.5, which turns the arm to
  // armFacing - 42.5.
  R_arm->transform()->SetRotation(armFacing + a + std::asin(k * std::sin(a * kRad)) * kDeg);
}

void EnemyAiming::LaunchingArrow() {
  const bv::Vector2 u(std::cos(angle * kRad), std::sin(angle * kRad));
  const bv::Vector2 probeForce = u * kProbeForce * power;
  const float r = bv::Random::Range(-50.0f, 50.0f);
  // At the default attack of 200 the shell gets between 150 and 250 times power, while the probe
  // always uses kProbeForce, so the scatter never affects the probed path.
  const bv::Vector2 force = u * (r + static_cast<float>(attack)) * power;
  bv::Transform* muzzle = pointStart ? pointStart->transform() : transform();
  AimTipsEnemyTank* probe = SharedProbe();
  if (probe) {
    probe->ShowAimingTip(bv::Vector2(muzzle->position()), 0, u, muzzle->position(),
                         bv::Vector3(probeForce.x, probeForce.y, 0));
  }
  // A power of 0 marks a shot without a solution. Whether or not a shell leaves, the cycle starts
  // again below.
  if (probe && probe->isVisibleTank && power != 0) LaunchShell(muzzle, force);
  StartShooting();
}

// Needs a live target, which FindAngleAndPower checks before calling.
bv::Vector2 EnemyAiming::AimPoint() const { return bv::Vector2(target->transform()->position()); }

void EnemyAiming::LaunchShell(bv::Transform* muzzle, bv::Vector2 force) {
  if (bv::GameObject* shell = bv::Instantiate(bullet, muzzle->position(), muzzle->rotation())) {
    if (auto* body = shell->GetComponent<bv::Rigidbody2D>()) body->AddForce(force);
    if (auto* sc = shell->GetComponent<ShellController>()) sc->shellParent = gameObject();
  }
}
