/*
 * Stops and resumes a battle by setting the engine's time scale to 0 or 1. Start wires the buttons
 * to the click methods; every way into the pause goes through StopTime, and ClickPlayBtn undoes
 * each of its steps. Restarting or leaving hands over to SceneController without resuming first.
 */
#include "levels/PauseController.h"

#include "levels/SceneController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "settings/SettingsManager.h"

BV_COMPONENT(PauseController);
BV_METHOD(PauseController, ClickPauseBtn);
BV_METHOD(PauseController, ClickPlayBtn);
BV_METHOD(PauseController, ClickReloadLevel);
BV_METHOD(PauseController, ClickReturnToMenu);

void PauseController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("PausePanel", PausePanel);
  v("PauseBtn", PauseBtn);
  v("PlayBtn", PlayBtn);
  v("PlayBtnPanel", PlayBtnPanel);
  v("RefreshBtn", RefreshBtn);
  v("ReturnToMenuBtn", ReturnToMenuBtn);
  v("joystick", joystick);
}

void PauseController::Awake() {
  // The first live instance keeps the role; a later one removes itself and leaves `Instance`
  // alone.
  if (Instance && Instance != this) {
    bv::Destroy(this);
    return;
  }
  Instance = this;
}

void PauseController::Start() {
  // A pause menu made from a shared template cannot point at the battle's own joystick.
  if (!joystick) {
    // Takes the first joystick in the scene's object order; with none, the field stays null and
    // later uses skip it.
    for (const auto& object : gameObject()->scene()->objects()) {
      if (auto* stick = object->GetComponent<bv::Joystick>()) {
        joystick = stick;
        break;
      }
    }
  }
  bv::Ref<PauseController> self = this;
  auto bind = [self](bv::Button* button, void (PauseController::*click)()) {
    if (!button) return;
    button->onClick.AddListener([self, click] {
      if (self) (self.Get()->*click)();
    });
  };
  bind(PauseBtn, &PauseController::ClickPauseBtn);
  bind(PlayBtn, &PauseController::ClickPlayBtn);
  bind(PlayBtnPanel, &PauseController::ClickPlayBtn);
  bind(RefreshBtn, &PauseController::ClickReloadLevel);
  bind(ReturnToMenuBtn, &PauseController::ClickReturnToMenu);
}

// Sets states instead of toggling them, so losing focus and being minimised in a row still leave
// the battle paused.
void PauseController::StopTime() {
  bv::Time::SetTimeScale(0);
  isGlobalPause = true;
  if (PausePanel) PausePanel->SetActive(true);
  if (PauseBtn) PauseBtn->gameObject()->SetActive(false);
  if (joystick) joystick->Hide();
}

void PauseController::ClickPauseBtn() { StopTime(); }

void PauseController::ClickPlayBtn() {
  bv::Time::SetTimeScale(1);
  if (PausePanel) PausePanel->SetActive(false);
  if (PauseBtn) PauseBtn->gameObject()->SetActive(true);
  isGlobalPause = false;
  // The joystick returns only if the player steers with it; without a settings manager that scheme
  // is assumed.
  bool joystickScheme =
      !SettingsManager::Instance || SettingsManager::Instance->controller == Settings::joistick;
  if (joystick && joystickScheme) joystick->Show();
}

void PauseController::ClickReloadLevel() {
  // Time is still stopped here. SceneController sets the scale back to 1 as it loads, so none of
  // this needs undoing first; a refused request leaves the battle paused.
  if (SceneController::Instance)
    SceneController::Instance->GoToScene(bv::SceneManager::GetActiveSceneName());
}

void PauseController::ClickReturnToMenu() {
  if (SceneController::Instance) SceneController::Instance->GoToScene("Maps");
}

// Coming back does not resume: the player does that with the play button.
void PauseController::OnApplicationFocus(bool focused) {
  if (!focused) StopTime();
}

void PauseController::OnApplicationPause(bool paused) {
  if (paused) StopTime();
}
