#pragma once
#include <vector>

#include "catalogue/TankItem.h"

// The tank catalogue, in shop order. A tank's ID is its place in the list counted from 1.
struct TanksDb {
  std::vector<TankItem> TanksList;

  // The first tank with this ID, or null.
  const TankItem* Find(int id) const;
  TankItem* Find(int id);
};
