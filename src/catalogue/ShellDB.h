#pragma once
#include <vector>

#include "catalogue/ShellItem.h"

// The shell catalogue, in the order the shell shop and the battle slots list them.
struct ShellDB {
  std::vector<ShellItem> ShellsList;

  // The first shell type with this ID, or null.
  const ShellItem* Find(int id) const;
};
