#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"

struct TankEntry;

// The battle's shell stock: one slot per usable shell type, the selected type, the reload
// gate, and the out-of-ammunition event once the last shell is spent.
class AmmunationController : public bv::Behaviour {
 public:
  static inline bv::Ref<AmmunationController> instance;

  bv::Prefab templateItemShell;
  bv::Ref<bv::GameObject> parrentShellItem;
  std::vector<bv::Ref<bv::GameObject>> itemShell;
  bool firstLoad = true;
  bool reload = false;
  int activeShell = 0;
  float timeReloadShell = 0;
  float timerS = 0;

  // "CountShellSelected_3Tank_2": shell 3 of tank 2.
  static std::string CountKey(int idShell, int idTank);

  int GetCountShell(int idShell) const;
  int CountShell() const;
  // Whether any slot of the bar still has a shell in store.
  bool HasStock() const;
  bool isReload() const { return reload; }
  float DamageShell() const;
  float ExplosionRadiusShell() const;
  void ActivateShell(int idShell, bool checkShell);
  void Reload(float time);
  void Fire();
  void AddShellToRewardOrBuy(int count);
  void LoadShellInItems(const TankEntry& item);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
};
