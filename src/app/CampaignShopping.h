#pragma once
#include <optional>
#include <vector>

namespace bv {

// What the campaign bot buys in the garage before a battle, from what the garage shows: the
// wallet, the equipped tank's load, the tanks for sale and the upgrades' prices. It never
// spends on a tank or an upgrade the money that the next battles' shells need.
class CampaignShopping {
 public:
  struct Tank {
    int id = 0;
    int price = 0;
    bool owned = false;
    int capacity = 0;    // shells it carries
    int shellPrice = 0;  // its cheapest fitting shell; 0 when none fits
  };

  int money = 0;
  int capacity = 0;         // the equipped tank's
  int loaded = 0;           // shells of the fitting types in the equipped tank
  int shellPrice = 0;       // the shell type the bot loads
  std::vector<Tank> tanks;  // in the shop's order
  // Tanks bought on top of the first: the economy must carry this many by the finale.
  static constexpr int kTanksToBuy = 2;

  // Shells to buy now: the tank filled up, as far as the money goes.
  int ShellsToBuy() const;
  // The next tank in the shop's order, when it leaves a full load and a spare one for it.
  std::optional<Tank> TankToBuy() const;
  // Whether an upgrade at this price may be bought: only once the planned tanks are owned
  // (an upgrade stays with its tank), and only out of money beyond the current tank's refill
  // and one spare load.
  bool MayUpgrade(int price) const;
  // Nothing to fire and nothing to buy shells with: the campaign cannot go on.
  bool Broke() const;

 private:
  int Owned() const;
};

}  // namespace bv
