/*
 * Holds one shell type's values and draws its slot. Fill copies the catalogue data and stock in, a
 * tap asks AmmunationController to select the shell by its ID, and CheckActivateShell redraws the
 * background as selected, reloading or idle.
 */
#include "player/ItemShell.h"

#include <string>

#include "catalogue/ShellItem.h"
#include "catalogue/TanksManagers.h"
#include "core/EventManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/AmmunationController.h"

BV_COMPONENT(ItemShell);
BV_METHOD(ItemShell, ActivateShell);

void ItemShell::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("iconShell", iconShell);
  v("count", count);
  v("select", select);
  v("dontSelect", dontSelect);
}

void ItemShell::Start() {
  // Adds the tap handler only when the scene bound none, so one tap does not select twice.
  if (auto* button = GetComponent<bv::Button>(); button && button->onClick.calls.empty()) {
    button->onClick.AddListener([this] { ActivateShell(); });
  }
}

bv::UiImage* ItemShell::Background() const { return GetComponent<bv::UiImage>(); }

void ItemShell::Fill(const ShellItem& shell, int stock) {
  shellID = shell.ID;
  damageShell = shell.Damage;
  explosionRadius = shell.ExplosionRadius;
  price = static_cast<float>(shell.price);
  if (iconShell) iconShell->sprite = shell.iconShell;
  SetCount(stock);
}

void ItemShell::SetCount(int stock) {
  countShell = stock;
  SetLabel(stock);
}

void ItemShell::SetLabel(int stock) {
  // The label is optional: without it the stock is still kept in countShell.
  if (!count) return;
  if (auto* label = count->GetComponent<bv::Text>()) label->text = std::to_string(stock);
}

void ItemShell::ActivateShell() {
  AmmunationController* ammo = AmmunationController::instance.Get();
  if (!ammo) return;
  // An empty bar is where a player looks for more shells: the tap brings back the offer they
  // closed.
  if (!ammo->HasStock()) {
    EventManager::OutAmm();
    return;
  }
  ammo->ActivateShell(shellID, false);
}

// Time matters only for an active slot; an idle one is drawn full.
void ItemShell::CheckActivateShell(bool active, float time) {
  bv::UiImage* bg = Background();
  if (!bg) return;
  if (active) {
    if (!select.empty()) bg->sprite = select;
    float reloadTime = TanksManagers::Instance
                           ? TanksManagers::Instance->GetTankCharacteristics.timeShellReload
                           : 0;
    // The fill is the share of the reload: 1.5 of 3 seconds gives 0.5. A reload time of zero, or
    // no TanksManagers, shows a full slot and avoids dividing by zero.
    bg->SetFillAmount(reloadTime > 0 ? time / reloadTime : 1);
  } else {
    if (!dontSelect.empty()) bg->sprite = dontSelect;
    bg->SetFillAmount(1);
  }
}

void ItemShell::AnimationReload(float time) { CheckActivateShell(true, time); }
