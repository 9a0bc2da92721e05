#include "player/EmptyShellSlot.h"

#include "catalogue/ShellItem.h"
#include "levels/PanelController.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/AmmunationController.h"
#include "player/ItemShell.h"

BV_COMPONENT(EmptyShellSlot);

void EmptyShellSlot::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("slot", slot);
}

void EmptyShellSlot::Start() { Refresh(); }

void EmptyShellSlot::Update() { Refresh(); }

void EmptyShellSlot::Refresh() {
  if (!slot) return;
  AmmunationController* ammo = AmmunationController::instance.Get();
  // Without a controller this is false, so the slot stays hidden.
  const bool empty = ammo && ammo->itemShell.empty();
  if (slot->activeSelf() != empty) slot->SetActive(empty);
  // The contents are filled in once, on the first showing; later showings reuse them.
  if (!empty || filled) return;
  // The stand-in wears the offered type's icon and a zero, like a slot that ran dry.
  if (auto* item = slot->GetComponent<ItemShell>()) {
    if (const ShellItem* shell = PanelController::FirstUsableShell(false)) item->Fill(*shell, 0);
    item->CheckActivateShell(false, 1);
  }
  filled = true;
}
