/*
 * Works out what to buy from fields the caller must fill in first; the methods only read them and
 * spend nothing.
 */
#include "app/CampaignShopping.h"

#include <algorithm>

namespace bv {

int CampaignShopping::Owned() const {
  return static_cast<int>(
      std::count_if(tanks.begin(), tanks.end(), [](const Tank& t) { return t.owned; }));
}

int CampaignShopping::ShellsToBuy() const {
  const int room = std::max(0, capacity - loaded);
  // Without a price the division below would fail, so the whole room counts.
  if (shellPrice <= 0) return room;
  return std::min(room, money / shellPrice);
}

std::optional<CampaignShopping::Tank> CampaignShopping::TankToBuy() const {
  if (Owned() > kTanksToBuy) return std::nullopt;
  for (const Tank& t : tanks) {
    if (t.owned) continue;
    // The first one not owned: saving for it, or buying it, never skipping ahead.
    if (t.shellPrice <= 0 || t.capacity <= 0) return std::nullopt;
    // With 10 shells at 5 each, two loads cost 100, so a tank priced 300 needs 400.
    if (money - t.price >= 2 * t.capacity * t.shellPrice) return t;
    return std::nullopt;
  }
  return std::nullopt;
}

bool CampaignShopping::MayUpgrade(int price) const {
  if (price <= 0) return false;
  const bool tanksDone =
      Owned() > kTanksToBuy ||
      std::none_of(tanks.begin(), tanks.end(), [](const Tank& t) { return !t.owned; });
  if (!tanksDone) return false;
  const int refill = std::max(0, capacity - loaded) * shellPrice;
  // With 4 of 10 loaded at 5 each, 30 for the refill and 50 spare must remain.
  return money - price >= refill + capacity * shellPrice;
}

bool CampaignShopping::Broke() const {
  return loaded <= 0 && (shellPrice <= 0 || money < shellPrice);
}

}  // namespace bv
