#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ShellPicker.h"
#include "app/TargetPicker.h"
#include "core/EarnedMoneyController.h"
#include "levels/PanelController.h"
#include "levels/ScoreController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/sdk/HouseAdverts.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/AmmunationController.h"
#include "player/ButtonMoveController.h"
#include "player/MoveTanksController.h"
#include "player/Repairs.h"
#include "player/TankAiming.h"

namespace bv {

namespace {
constexpr int kSwipeFinger = 1;
constexpr int kDriveFinger = 2;
constexpr int kTapFinger = 3;
// Close enough that the blast reaches the hull.
constexpr float kGoodMiss = 1.5f;
constexpr int kWatchFrames = 60 * 8;
// Frames the machine gun gets on a soldier before the cannon takes over.
constexpr int kGunPatience = 60 * 12;
// Taps on a shell slot per target: a slot that does not take the tap is left alone.
constexpr int kSlotTaps = 2;
// A shot whose mean miss under the launch spread is wider than this is worth closing in for,
// up to a number of drives per target.
constexpr float kWideSpread = 2.5f;
constexpr int kCloseIns = 30;
// Nearer than this, closing in gains nothing.
constexpr float kCloseEnough = 8;
// Moves without a shot, and the path's miss, past which the bot fires the nearest path.
constexpr int kDryMoves = 6;
constexpr float kAnyway = 30;
// A full-power shot passes over a crate nearer than this, and over a mine flat on the ground
// two metres further: back off first.
constexpr float kLowDistance = 9;

// Where the button was laid out at this frame's start, as the player sees it. Forcing a layout
// here would change the state in ways a replay of the same touches does not repeat.
Vector2 ScreenCentreOf(GameObject* go) {
  auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
  return rt ? rt->ScreenCentre() : Vector2();
}
}  // namespace

Autoplay::~Autoplay() { Input::ResetState(); }

void Autoplay::Reset() {
  phase = Phase::Look;
  scheme.Reset();
  shot = AimPlanner::Shot();
  target = nullptr;
  shell = nullptr;
  watching = false;
  watched = 0;
  correction = 0;
  misses = 0;
  shortfalls = 0;
  lowStopped = false;
  blockedAhead = false;
  driveFrom = 0;
  stuckTries = 0;
  wait = 0;
  driveDirection = 0;
  panelShown = 0;
  tapping = 0;
  onBack = 0;
  stillFrames = 0;
  lastRepairStuck = false;
  lastDriveFailed = false;
  gunFrames = 0;
  slotTaps = 0;
  dragStep = 0;
  detour = 0;
  idleFrames = 0;
  holdBack = 0;
  machineGun = MachineGunner();
}

std::string Autoplay::OutcomeLine(int frames) {
  const char* outcome = "none";
  if (PanelController* panel = PanelController::Instance.Get()) {
    if (panel->outcome == PanelController::Outcome::win) outcome = "win";
    if (panel->outcome == PanelController::Outcome::defeat) outcome = "defeat";
  }
  const int score = ScoreController::Instance ? ScoreController::Instance->scores : 0;
  const int earned =
      EarnedMoneyController::Instance ? EarnedMoneyController::Instance->earnedMoney : 0;
  char line[160];
  std::snprintf(line, sizeof line, "outcome=%s score=%d frames=%d earned=%d", outcome, score,
                frames, earned);
  return line;
}

void Autoplay::AfterUpdate(float /*dt*/, float /*unscaledDt*/) {
  // A tap is a finger down one frame and up the next.
  if (tapping > 0) {
    if (--tapping == 0) Input::InjectTouch(kTapFinger, tapAt, TouchPhase::Ended);
    return;
  }
  if (WatchAdvert() || FinishRun() || TakeOffer()) return;
  Think();
}

void Autoplay::Tap(GameObject* button) {
  tapAt = ScreenCentreOf(button);
  Input::InjectTouch(kTapFinger, tapAt, TouchPhase::Began);
  tapping = 1;
}

bool Autoplay::FinishRun() {
  PanelController* panel = PanelController::Instance.Get();
  if (!panel || panel->outcome == PanelController::Outcome::none) return false;
  if (phase == Phase::Drag || phase == Phase::Release) {
    Input::InjectTouch(kSwipeFinger, swipeStart, TouchPhase::Canceled);
    phase = Phase::Look;
  }
  if (driveDirection != 0) Drive(0, 0);
  machineGun.Release();
  const bool shown =
      (panel->LevelCompletePanel && panel->LevelCompletePanel->activeInHierarchy()) ||
      (panel->GameOverPanel && panel->GameOverPanel->activeInHierarchy());
  if (shown && ++panelShown >= kPanelFrames) Engine::Quit();
  return true;
}

bool Autoplay::WatchAdvert() {
  auto* ads = dynamic_cast<HouseAdverts*>(AdvertSide::Current());
  if (!ads || !ads->IsShowing()) return false;
  // A video is sat through for its reward; an interstitial is closed once it has run.
  if (ads->Overlay().CountdownOver()) {
    tapAt = ads->ButtonCentre();
    Input::InjectTouch(kTapFinger, tapAt, TouchPhase::Began);
    tapping = 1;
  }
  return true;
}

bool Autoplay::TakeOffer() {
  PanelController* panel = PanelController::Instance.Get();
  if (!panel || !panel->PanelOutAmunition || !panel->PanelOutAmunition->activeInHierarchy())
    return false;
  // Out of shells: buy ten more if the wallet allows, as a player would.
  if (panel->BtnBuyAmunition && panel->BtnBuyAmunition->IsInteractable()) {
    Tap(panel->BtnBuyAmunition->gameObject());
  } else if (panel->BtnRewardOutAmunition && panel->BtnRewardOutAmunition->IsInteractable()) {
    // Broke: the video pays in shells.
    Tap(panel->BtnRewardOutAmunition->gameObject());
  }
  return true;
}

GameObject* Autoplay::PickTarget() const { return TargetPicker::Pick(blockedAhead); }

GameObject* Autoplay::MoveButton(int direction) {
  for (Scene* scene : Engine::LoadedScenes()) {
    for (auto& o : scene->objects()) {
      auto* move = o->GetComponent<ButtonMoveController>();
      if (!move) continue;
      const Ref<Button>& button = direction > 0 ? move->rightButton : move->leftButton;
      if (button) return button->gameObject();
    }
  }
  return GameObject::Find(direction > 0 ? "RightBtn" : "LeftBtn");
}

void Autoplay::Drive(int direction, int frames) {
  if (driveDirection != 0)
    Input::InjectTouch(kDriveFinger, ScreenCentreOf(MoveButton(driveDirection)), TouchPhase::Ended);
  driveDirection = 0;
  if (direction == 0) return;
  GameObject* button = MoveButton(direction);
  if (!button) return;
  Input::InjectTouch(kDriveFinger, ScreenCentreOf(button), TouchPhase::Began);
  driveDirection = direction;
  wait = frames;
  phase = Phase::Drive;
}

bool Autoplay::Repair(GameObject* tank) {
  Repairs* repairs = Repairs::instance.Get();
  if (!repairs) return false;
  if (repairs->isRepairs) return true;
  const Vector2 at(tank->transform()->position());
  // Frames spent holding a move button without getting anywhere: a lost track link, or a
  // tank wedged on its side.
  if ((at - stillAt).magnitude() > 0.5f) {
    stillAt = at;
    stillFrames = 0;
  } else if (phase == Phase::Drive) {
    ++stillFrames;
  }
  // Rotation in [0, 360): standing on its end or worse, it can neither aim nor drive.
  const float tilt = tank->transform()->rotation();
  onBack = tilt > 75 && tilt < 285 ? onBack + 1 : 0;
  // Held by damage (a lost link) or lying on its side, not by a wall or a dip: a repair
  // helps only then, and a fresh tank that still cannot move here is held by the ground.
  bool linkLost = false;
  if (MoveTanksController* move = MoveTanksController::Instance.Get())
    for (const auto& link : move->Track) linkLost = linkLost || !link;
  const bool onSide = tilt > 60 && tilt < 300;
  const bool stuck = stillFrames >= kStuckFrames && (linkLost || onSide) &&
                     (!lastRepairStuck || (at - repairedAt).magnitude() > 2);
  // Rocking in a ditch with the nose in the ground for long without a shot: a fresh tank
  // dropped on the spot stands level again.
  const bool trapped = ++idleFrames >= kTrappedFrames && tilt > 180 && tilt < 330 &&
                       (!lastRepairStuck || (at - repairedAt).magnitude() > 2);
  if (onBack < kOnBackFrames && !stuck && !trapped) return false;
  // Between actions only: letting go of a swipe would fire it.
  if (phase != Phase::Look && phase != Phase::Watch && phase != Phase::Drive) return false;
  BV_LOG(Info, "autoplay",
         "frame " << Time::frameCount() << ": "
                  << (stuck     ? "stuck"
                      : trapped ? "trapped"
                                : "on its back")
                  << " at x " << at.x << ", turned " << tilt << ": repairing");
  if (driveDirection != 0) Drive(0, 0);
  Tap(repairs->gameObject());
  phase = Phase::Look;
  wait = 60;  // the new tank drops and settles
  // What was learnt about getting anywhere from here held for the old tank.
  blockedAhead = false;
  stuckTries = 0;
  onBack = 0;
  stillFrames = 0;
  lastRepairStuck = stuck || trapped;
  // Closing in led into that hole: fight this target from further back.
  if ((stuck || trapped) && target)
    holdBack = std::max(holdBack, std::fabs(target->transform()->position().x - at.x) + 3);
  idleFrames = 0;
  repairedAt = at;
  return true;
}

void Autoplay::Reposition(TankAiming* me, AimPlanner::Reach reach) {
  misses = 0;
  correction = 0;
  const float dx = target->transform()->position().x - me->transform()->position().x;
  const int towards = dx > 0 ? 1 : -1;
  // Too close for any full-power arc: back off. Too far: close in; nose down in a dip, the
  // tilt holds the gun low and backing up the same slope keeps it, so go on down and up the
  // far side instead.
  int direction = reach == AimPlanner::Reach::TooClose ? -towards : towards;
  const bool noseDown = me->transform()->rotation() > 180.0f && !lastDriveFailed;
  // Nose down with the gun pinned into the ground, or where closing in got stuck before:
  // fight from further back.
  if (noseDown && shot.blocked && shot.miss > kGoodMiss)
    holdBack = std::max(holdBack, std::fabs(dx) + 3);
  if (direction == towards && std::fabs(dx) <= holdBack) direction = -towards;
  if (detour > 0) {
    // Out of a hole or away from a wall: keep going the other way a while.
    --detour;
    direction = lastDirection;
  } else if (lastDriveFailed) {
    detour = 2;
    direction = -lastDirection;
  }
  lastDirection = direction;
  BV_LOG(Debug, "autoplay",
         "no shot within reach (best miss "
             << shot.miss << (shot.blocked ? ", blocked" : "") << ", tank at "
             << me->transform()->position().x << " turned " << me->transform()->rotation() << "); "
             << (direction == towards ? "driving closer" : "backing off"));
  driveFrom = me->transform()->position().x;
  Drive(direction, lastDriveFailed ? 120 : noseDown ? 60 : 45);
  ++stuckTries;
}

void Autoplay::Think() {
  TankAiming* me = TankAiming::Instance.Get();
  if (!me || me->isDead) return;
  if (Repair(me->gameObject())) return;
  // The bot plays the swipe scheme, chosen in the settings as a player would.
  bool choosing = false;
  if (GameObject* button = scheme.Next(choosing)) {
    Tap(button);
    return;
  }
  if (choosing) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());

  machineGun.Update();

  switch (phase) {
    case Phase::Drive:
      if (--wait <= 0) {
        // A drive that got nowhere met a block or a wall: fight from here.
        lastDriveFailed = std::fabs(me->transform()->position().x - driveFrom) < 0.5f;
        // Somewhere else, the low arc may get through.
        if (std::fabs(me->transform()->position().x - driveFrom) > 1) lowStopped = false;
        if (lastDriveFailed) blockedAhead = true;
        if (target) {
          const float dx = target->transform()->position().x - me->transform()->position().x;
          // Twice stuck on the way in: something it cannot get past (a crate may yet be
          // shot away, which clears this).
          failedTowards = lastDriveFailed && driveDirection * dx > 0 ? failedTowards + 1 : 0;
          if (failedTowards >= 2) holdBack = std::max(holdBack, std::fabs(dx) + 3);
        }
        Drive(0, 0);
        phase = Phase::Look;
        wait = 30;  // let the tank settle before aiming
      } else {
        Input::InjectTouch(kDriveFinger, ScreenCentreOf(MoveButton(driveDirection)),
                           TouchPhase::Stationary);
      }
      return;

    case Phase::Look: {
      if (wait > 0) {
        --wait;
        return;
      }
      AmmunationController* ammo = AmmunationController::instance.Get();
      if (!ammo || ammo->isReload()) return;
      GameObject* next = PickTarget();
      if (!next) return;
      // What was learned about one enemy's range says nothing about the next one's.
      if (next != target.Get()) {
        correction = 0;
        misses = 0;
        gunFrames = 0;
        slotTaps = 0;
        backOffs = 0;
        lowStopped = false;
        // A mine in the way is a detour, not a new enemy: what was learnt about getting there
        // still holds.
        if (!TargetPicker::Obstacle(next) && !TargetPicker::Obstacle(target.Get())) {
          blockedAhead = false;
          closeIns = 0;
          holdBack = 0;
        }
      }
      target = next;
      const float toTarget = target->transform()->position().x - me->transform()->position().x;
      const int towards = toTarget > 0 ? 1 : -1;
      // A soldier is the machine gun's while it holds on one; out of its reach, close in.
      if (MachineGunner::Fitted() && MachineGunner::GunTarget(target.Get()) &&
          gunFrames < kGunPatience) {
        if (machineGun.Holding()) {
          ++gunFrames;
          return;
        }
        if (!blockedAhead && std::fabs(toTarget) > holdBack) {
          driveFrom = me->transform()->position().x;
          Drive(towards, 40);
          return;
        }
      }
      // The kind that suits this target, or any with stock when the loaded one is spent.
      if (GameObject* slot =
              slotTaps < kSlotTaps ? ShellPicker::SlotToTap(target.Get()) : nullptr) {
        ++slotTaps;
        Tap(slot);
        wait = 5;
        return;
      }
      if (ammo->CountShell() <= 0) return;
      const float lowest = TargetPicker::LiveMine(target.Get()) ? kLowDistance + 2 : kLowDistance;
      if (TargetPicker::Obstacle(target.Get()) && std::fabs(toTarget) < lowest && backOffs < 4) {
        ++backOffs;
        driveFrom = me->transform()->position().x;
        Drive(-towards, 40);
        return;
      }
      const Vector2 goal = TargetPicker::AimSpot(target.Get()) + Vector2(correction, 0);
      // Both arcs, as the preview shows them: the one the spread throws off least, or the
      // lob once shells keep falling short of the low one.
      const AimPlanner::Shot low = AimPlanner::Plan(goal, false);
      const AimPlanner::Shot high = AimPlanner::Plan(goal, true);
      const bool lowOk = low.miss <= kGoodMiss && !lowStopped;
      const bool highOk = high.miss <= kGoodMiss;
      // A full-power lob lands metres off; a short low shot does not. Close in for one while
      // the way is open, and lob only from where the tank cannot get on.
      const bool lowGood =
          lowOk && low.spread <= kWideSpread && std::fabs(toTarget) <= TargetPicker::kStandOff;
      if (!lowGood && closeIns < kCloseIns) {
        // Close in as far as the way allows.
        const float x = me->transform()->position().x;
        const int way = std::fabs(toTarget) > kCloseEnough ? towards : 0;
        const bool wayShut = way == towards && (blockedAhead || std::fabs(toTarget) <= holdBack);
        if (way != 0 && !wayShut) {
          ++closeIns;
          driveFrom = x;
          Drive(way, 40);
          return;
        }
      }
      if (lowOk && highOk) {
        // The lob only when the low shots keep stopping short of it, or it is no worse.
        shot = high.spread < low.spread ? high : low;
      } else if (lowOk || highOk) {
        shot = lowOk ? low : high;
      } else {
        shot = lowStopped ? high : low;
      }
      lobbing = shot.angle == high.angle && highOk;
      // Getting nowhere for long (a hole the tank cannot climb out of): the nearest path will
      // do, and the recoil and the blast may free the tank.
      const bool fireAnyway = stuckTries >= kDryMoves && shot.miss < kAnyway;
      if ((shot.miss > kGoodMiss || misses >= 9) && !fireAnyway) {
        Reposition(me, misses >= 9 ? AimPlanner::Reach::TooFar : shot.reach);
        return;
      }
      stuckTries = 0;
      detour = 0;
      BV_LOG(Debug, "autoplay",
             "aim at " << target->name << " " << toTarget << " m: " << shot.angle << " deg"
                       << (lobbing ? " (lob)" : "") << ", predicted miss " << shot.miss
                       << ", spread " << shot.spread << ", correction " << correction
                       << (blockedAhead ? ", blocked ahead" : "") << ", hold back " << holdBack
                       << ", close-ins " << closeIns << ", tilt " << me->transform()->rotation());
      swipeStart = Vector2(w * 0.28f, h * 0.55f);
      Input::InjectTouch(kSwipeFinger, swipeStart, TouchPhase::Began);
      dragStep = 0;
      phase = Phase::Drag;
      return;
    }

    case Phase::Drag: {
      // The finger travels the whole swipe over a few frames, then lifts where it stopped; the
      // game takes the gun's direction from start minus current finger position.
      const float a = shot.angle * Mathf::Deg2Rad;
      ++dragStep;
      const float along = kSwipeLength * static_cast<float>(std::min(dragStep, kSwipeSteps)) /
                          static_cast<float>(kSwipeSteps);
      const Vector2 end = swipeStart - Vector2(std::cos(a), std::sin(a)) * along;
      if (dragStep <= kSwipeSteps) {
        Input::InjectTouch(kSwipeFinger, end, TouchPhase::Moved);
        return;
      }
      Input::InjectTouch(kSwipeFinger, end, TouchPhase::Ended);
      shell = nullptr;
      phase = Phase::Release;
      return;
    }

    case Phase::Release:
      // The release fires during the next frame's Update.
      shell = me->bulletInstance;
      if (shell) idleFrames = 0;
      // A shell may have cleared what held the tank back (a crate, a lip of ground).
      if (shell) blockedAhead = false;
      watched = 0;
      damageBefore = TargetPicker::Harm(target.Get());
      shotAtObstacle = TargetPicker::Obstacle(target.Get());
      watching = static_cast<bool>(shell);
      if (shell) shellLast = Vector2(shell->transform()->position());
      phase = watching ? Phase::Watch : Phase::Look;
      return;

    case Phase::Watch:
      // A shell that sails off the battlefield never comes down: stop waiting for it.
      if (shell && ++watched < kWatchFrames) {
        shellLast = Vector2(shell->transform()->position());
        return;
      }
      watched = 0;
      // Gone: it came down (or hit) at its last place. Shift the aim by what it missed.
      // A crate or a mine that was in the way is gone: the way on is open again.
      if (shotAtObstacle && !(target && TargetPicker::Obstacle(target.Get()))) {
        holdBack = 0;
        blockedAhead = false;
        failedTowards = 0;
      }
      if (target) {
        const float error = shellLast.x - target->transform()->position().x;
        const bool hit =
            TargetPicker::Harm(target.Get()) > damageBefore ||
            !(TargetPicker::Alive(target.Get()) || TargetPicker::Obstacle(target.Get()));
        BV_LOG(Debug, "autoplay",
               "shell came down " << error << " from the target" << (hit ? ", a hit" : ""));
        if (hit) {
          misses = 0;
        } else {
          // A far miss is mostly the spread or something in the way, not the aim: learn a
          // little from it and never walk the aim far off the target.
          // Mostly the spread at full power: learn a little, and only from near misses.
          if (std::fabs(error) < 4)
            correction = std::clamp(correction - error * 0.25f, -3.0f, 3.0f);
          if (std::fabs(error) > kGoodMiss) ++misses;
        }
        // Far short twice running: something stands in the way of this arc.
        const bool shortOfIt =
            error * (shellLast.x - me->transform()->position().x) < 0 && std::fabs(error) > 5;
        shortfalls = shortOfIt ? shortfalls + 1 : 0;
        // Twice far short: something the preview does not show stands in the way of the low
        // arc from here.
        if (shortfalls >= 2 && !lobbing) {
          lowStopped = true;
          shortfalls = 0;
          correction = 0;
        }
      }
      phase = Phase::Look;
      wait = 10;
      return;
  }
}

}  // namespace bv
