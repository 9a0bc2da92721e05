/*
 * Scans the ammunition slots once, scoring each by damage or blast radius depending on the target,
 * and names a slot only when switching gains something.
 */
#include "app/ShellPicker.h"

#include "combat/Hp_Controller_Enemy.h"
#include "enemies/HpControllerHowitzer.h"
#include "platform/engine/GameObject.h"
#include "player/AmmunationController.h"
#include "player/ItemShell.h"

namespace bv {

GameObject* ShellPicker::SlotToTap(GameObject* target) {
  AmmunationController* ammo = AmmunationController::instance.Get();
  if (!ammo) return nullptr;
  // A null target counts as unarmoured, so the blast radius decides.
  const bool armour = target && (target->GetComponent<Hp_Controller_Enemy>() ||
                                 target->GetComponent<HpControllerHowitzer>());
  ItemShell* loaded = nullptr;
  ItemShell* best = nullptr;
  auto value = [armour](const ItemShell* s) {
    return armour ? s->damageShell : s->explosionRadius;
  };
  for (const auto& slot : ammo->itemShell) {
    ItemShell* item = slot ? slot->GetComponent<ItemShell>() : nullptr;
    if (!item || !slot->activeInHierarchy()) continue;
    // Noted before the stock check, so the loaded kind is known even when spent.
    if (item->shellID == ammo->activeShell) loaded = item;
    if (item->countShell <= 0) continue;
    // On a tie the earlier slot stays.
    if (!best || value(item) > value(best)) best = item;
  }
  if (!best) return nullptr;
  // The loaded kind stays when it is as good as any: a switch costs a reload.
  if (loaded && loaded->countShell > 0 && value(loaded) >= value(best)) return nullptr;
  // Against armour, with damage 40 loaded and 60 in stock, the 60 slot is returned.
  return best->gameObject();
}

}  // namespace bv
