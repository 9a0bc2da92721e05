/*
 * Looks tanks up by a linear scan; the mutable Find reuses the const one, so both agree.
 */
#include "catalogue/TanksDb.h"

const TankItem* TanksDb::Find(int id) const {
  for (const TankItem& tank : TanksList) {
    if (tank.ID == id) return &tank;
  }
  return nullptr;
}

TankItem* TanksDb::Find(int id) {
  return const_cast<TankItem*>(static_cast<const TanksDb*>(this)->Find(id));
}
