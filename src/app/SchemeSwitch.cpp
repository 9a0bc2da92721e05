#include "app/SchemeSwitch.h"

#include "levels/PauseController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "settings/OpenSettings.h"
#include "settings/SettingPanelController.h"
#include "settings/SettingsManager.h"

namespace bv {

namespace {
// Frames between taps: a menu opened by one tap is laid out before the next.
constexpr int kTapGap = 10;
// A menu that never offers the switch: play on in the scheme there is.
constexpr int kMostTaps = 12;

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

GameObject* Of(const Ref<Button>& button) { return button ? button->gameObject() : nullptr; }

template <typename T>
T* FindLive() {
  for (Scene* scene : Engine::LoadedScenes())
    for (auto& o : scene->objects())
      if (auto* found = o->GetComponent<T>(); found && o->activeInHierarchy()) return found;
  return nullptr;
}
}  // namespace

void SchemeSwitch::Reset() {
  wait = 0;
  taps = 0;
  opened = false;
}

GameObject* SchemeSwitch::Next(bool& busy) {
  busy = false;
  SettingsManager* settings = SettingsManager::Instance.Get();
  PauseController* pause = PauseController::Instance.Get();
  if (!settings || !pause) return nullptr;
  const bool swipe = settings->controller == Settings::screenSwipe;
  if (swipe && !opened) return nullptr;
  if (!swipe && taps >= kMostTaps) return nullptr;
  busy = true;
  if (wait > 0) {
    --wait;
    return nullptr;
  }
  wait = kTapGap;
  SettingPanelController* panel = FindLive<SettingPanelController>();
  const bool panelShown = panel && Shown(panel->panel);
  if (!swipe) {
    opened = true;
    ++taps;
    if (panelShown) return Of(panel->controllGun);
    if (Shown(pause->PausePanel)) {
      OpenSettings* open = FindLive<OpenSettings>();
      return open ? open->gameObject() : nullptr;
    }
    return Of(pause->PauseBtn);
  }
  // Switched: back out the way it came and play on.
  if (panelShown) return Of(panel->closeButton);
  if (Shown(pause->PausePanel)) return Of(pause->PlayBtnPanel);
  Reset();
  busy = false;
  return nullptr;
}

}  // namespace bv
