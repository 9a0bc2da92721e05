/*
 * Turns held screen buttons, keys and pad buttons into drive commands for the tank. The button
 * listeners only set or clear the static flags; Update merges them with the keyboard and pad state
 * each frame and calls MoveTanksController, so a held input is resent until it ends.
 */
#include "player/ButtonMoveController.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "player/MoveTanksController.h"
#include "player/PlayerPause.h"

BV_COMPONENT(ButtonMoveController);
BV_METHOD(ButtonMoveController, Left);
BV_METHOD(ButtonMoveController, Right);
BV_METHOD(ButtonMoveController, Stop);

void ButtonMoveController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("leftButton", leftButton);
  v("rightButton", rightButton);
}

void ButtonMoveController::Awake() {
  bv::Ref<ButtonMoveController> self = this;
  // A button whose onDown already has a listener is left alone, onUp included, so one press is not
  // handled twice.
  if (bv::Button* b = leftButton.Get(); b && b->onDown.calls.empty()) {
    b->onDown.AddListener([self] {
      if (self) self->Left();
    });
    b->onUp.AddListener([self] {
      if (self) self->Stop();
    });
  }
  if (bv::Button* b = rightButton.Get(); b && b->onDown.calls.empty()) {
    b->onDown.AddListener([self] {
      if (self) self->Right();
    });
    b->onUp.AddListener([self] {
      if (self) self->Stop();
    });
  }
}

// The flags are static: a battle left with a button held must not drive the next one.
void ButtonMoveController::OnDestroy() { left = right = false; }

void ButtonMoveController::Left() { left = true; }
void ButtonMoveController::Right() { right = true; }

void ButtonMoveController::Stop() {
  left = false;
  right = false;
  if (MoveTanksController::Instance) MoveTanksController::Instance->Stop();
}

void ButtonMoveController::Update() {
  // While paused no command goes out, not even a stop, but a button released then still clears its
  // flag through Stop.
  if (PlayerPause::IsGlobalPause()) return;
  MoveTanksController* move = MoveTanksController::Instance.Get();
  using bv::Input;
  using bv::KeyCode;
  using bv::PadButton;
  bool r = right || Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D) ||
           Input::GetPadButton(PadButton::RightShoulder) ||
           Input::GetPadButton(PadButton::DpadRight);
  bool l = left || Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A) ||
           Input::GetPadButton(PadButton::LeftShoulder) || Input::GetPadButton(PadButton::DpadLeft);
  // Right wins when both directions are held. With neither held, Stop runs every frame.
  if (r) {
    if (move) move->Right();
  } else if (l) {
    if (move) move->Left();
  } else {
    Stop();
  }
}
