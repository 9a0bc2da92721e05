#pragma once
#include <string>

class TanksManagers;

// The one-time free stock: once per installation, the first usable shell type that never had
// a loaded count in the equipped tank is filled to the tank's capacity. The shell shop grants
// it on its first visit; a battle started straight from the command line grants it first.
class FirstFreeShell {
 public:
  static constexpr const char* kKey = "FirstFreeShell";

  // One listed shell type of the equipped tank, with the tank's ammunition capacity.
  static void Grant(const TanksManagers& tanks, int idShell, int ammunitionQuantity);
  // Every shell type the equipped tank lists, in catalogue order, that fits its caliber.
  static void GrantForEquippedTank(TanksManagers* tanks = nullptr);
  // For a program started straight into a level's battle: once that scene's services exist,
  // and before its shell slots are built, grants the stock the shell shop would have.
  static void GrantOnDirectStart(const std::string& scene);

  FirstFreeShell() = delete;
};
