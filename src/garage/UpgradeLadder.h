#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TankItem;

// One characteristic's ladder of a tank as the upgrade screen sees it: per level its price,
// description and amount as printed, plus the save keys of that characteristic.
class UpgradeLadder {
 public:
  enum class Kind {
    Attack,
    Armor,
    Accuracy,
    AmmunitionQuantity,
    ArtilleryWarningRange,
    Caliber,
    MachineGun,
    PowerEngine,
    TimeShellReload,
    ArtilleryCall
  };

  struct Level {
    int price = 0;
    std::string description;
    std::string amount;
  };

  // What one press of a buy button would do: grant level `grant` for `price`.
  struct Purchase {
    size_t grant = 0;
    int price = 0;
  };

  UpgradeLadder(const TankItem& tank, Kind kind);

  const std::vector<Level>& levels() const { return levels_; }
  // The key parts: "Attack" / "Attack", "TimeShellReload" / "TimeReload".
  const char* C() const { return c_; }
  const char* S() const { return s_; }

  std::string BoughtKey(size_t level) const;
  std::string LastBoughtKey() const;
  bool IsBought(size_t level) const;

  // The next level to buy: one after the stored last-bought position, counted in 64 bits so
  // no stored value can wrap; a negative position counts as nothing bought. Writes -1 under
  // the key when it is absent.
  int64_t NextLevel() const;
  // The level a press buys and what it costs, or none: every level is bought, or the next
  // level is past the ladder's end.
  std::optional<Purchase> Next() const;

 private:
  int tankId_;
  const char* c_;
  const char* s_;
  std::vector<Level> levels_;
};
