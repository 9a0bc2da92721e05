/*
 * Declares the shop component that creates the tank entries and keeps their buttons and marks in
 * step with the store. Ownership and selection are static questions, so they can be asked without
 * a ShopManager in the scene.
 */
#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"

class TanksItem;

namespace bv {
class Button;
}

// The tank shop: the list of every catalogue tank, buying and equipping.
class ShopManager : public bv::Behaviour {
 public:
  static inline bv::Ref<ShopManager> Instance;

  bv::Ref<bv::GameObject> parrentItemTank;
  bv::Prefab templateItemTank;
  // Filled by Start in catalogue order.
  std::vector<bv::Ref<bv::GameObject>> Items;

  void Buy(int id, bv::GameObject* item);
  void Equip(int id, bv::Button* btnBuy, bv::Button* btnEquip, bv::GameObject* objEquiped,
             TanksItem* item);
  void Equiped(int id, bv::Button* btnBuy, bv::GameObject* objEquiped);
  void Bought(int id, bv::Button* btnBuy, bv::GameObject* objEquiped);
  void CheckEquip();

  static bool IsOwned(int id);
  static bool IsEquipped(int id);

  void Fields(bv::FieldVisitor& v) override;
  void Start() override;
};
