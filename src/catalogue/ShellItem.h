#pragma once
#include <string>

// One shell type of the catalogue.
struct ShellItem {
  std::string Name;
  int ID = 0;       // used in the shell-count save keys and in TankItem::ShellID
  int Caliber = 0;  // only tanks of exactly this caliber can fire it
  float Damage = 0.0f;
  float ExplosionRadius = 0.0f;  // world units
  int price = 0;                 // money per shell
  std::string iconShell;         // picture name for the shop and the battle slot
  std::string Description;       // a line for the shell shop
};
