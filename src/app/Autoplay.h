#pragma once
#include <string>

#include "app/AimPlanner.h"
#include "app/MachineGunner.h"
#include "app/SchemeSwitch.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class TankAiming;

namespace bv {

class GameObject;

// The built-in player of --autoplay. It sees what a player sees (its tank, the enemies, where
// its shells land) and acts only through synthetic touches: a full-power swipe on the left
// half of the screen that it lets go to fire, a finger held on a move button or on the machine
// gun's half, taps on the shell slots, the repair and the panel buttons. Its aim comes from
// the trajectory preview's maths, corrected by where each shell came down; the range from the
// arc it picks and from where it drives.
class Autoplay final : public EngineSystem {
 public:
  Autoplay() = default;
  // Its fingers leave with it: nothing it queued reaches a later run.
  ~Autoplay() override;
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  // After the game's Update, so what it sees is this frame's; its touches act next frame.
  void AfterUpdate(float dt, float unscaledDt) override;
  void Reset() override;

  // The closing line of a headless run: outcome=win|defeat|none score=N frames=N earned=N.
  static std::string OutcomeLine(int frames);

  // Frames a result panel stays up before the bot ends the run.
  static constexpr int kPanelFrames = 60;
  // How long the tank may lie on its back, or try to drive and stay put, before a repair.
  static constexpr int kOnBackFrames = 180;
  static constexpr int kStuckFrames = 300;
  // Frames without a shot, tipped far over, before a repair.
  static constexpr int kTrappedFrames = 60 * 20;

  // Screen pixels of every aiming drag: a real finger's swipe, far past the power cap.
  static constexpr float kSwipeLength = 60;
  // Frames the finger takes to travel it.
  static constexpr int kSwipeSteps = 3;

 private:
  enum class Phase { Look, Drag, Release, Watch, Drive };

  void Think();
  bool FinishRun();
  bool TakeOffer();
  // Calls the repair when the tank lies on its back or has got nowhere for a while; true
  // while a repair is on its way, so the bot waits for the new tank.
  bool Repair(GameObject* tank);
  // An advert over the game: sits it out and closes it (collecting a video's reward).
  bool WatchAdvert();
  GameObject* PickTarget() const;
  // No arc gets there from here: drive closer or back off, as the plan says.
  void Reposition(TankAiming* me, AimPlanner::Reach reach);
  void Drive(int direction, int frames);
  // The hold-to-drive button towards +x (direction 1) or -x (-1).
  static GameObject* MoveButton(int direction);
  void Tap(GameObject* button);

  Phase phase = Phase::Look;
  AimPlanner::Shot shot;
  MachineGunner machineGun;
  SchemeSwitch scheme;
  int dragStep = 0;
  Vector2 swipeStart;
  Ref<GameObject> target;
  Ref<GameObject> shell;
  Vector2 shellLast;
  bool watching = false;
  int watched = 0;
  float correction = 0;  // added to the target's x, learned from landings
  int misses = 0;
  int shortfalls = 0;
  bool lowStopped = false;  // low shells keep stopping short of the target from here
  bool blockedAhead = false;
  float driveFrom = 0;
  int stuckTries = 0;
  float damageBefore = 0;
  int wait = 0;
  int driveDirection = 0;
  int panelShown = 0;
  int tapping = 0;
  Vector2 tapAt;
  int onBack = 0;
  int stillFrames = 0;
  bool lastRepairStuck = false;
  bool lastDriveFailed = false;
  int gunFrames = 0;
  int slotTaps = 0;
  int detour = 0;
  int closeIns = 0;
  int backOffs = 0;
  int failedTowards = 0;
  bool shotAtObstacle = false;
  int idleFrames = 0;
  float holdBack = 0;  // metres from the target that closing in got stuck at
  bool lobbing = false;
  int lastDirection = 1;
  Vector2 stillAt;
  Vector2 repairedAt;
};

}  // namespace bv
