#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/App.h"
#include "catalogue/CatalogueLoader.h"
#include "catalogue/ShellDB.h"
#include "catalogue/TanksDb.h"
#include "catalogue/UpgradeKeys.h"
#include "core/Data_LoaderController.h"
#include "garage/InfoTank.h"
#include "garage/ShellsItem.h"
#include "garage/ShopShellManager.h"
#include "garage/ShopTabController.h"
#include "garage/UpdateManager.h"
#include "garage/UpgradeLadder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/prefs/FilePrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/AmmunationController.h"
#include "support/TempDir.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// In the child: buys through the garage's own buttons, one press a frame, first two upgrade
// levels, then shells, and reports each finished frame (after the save
// file's flush) down the pipe.
class Shopper final : public EngineSystem {
 public:
  explicit Shopper(int fd) : fd(fd) {}
  int Order() const override { return 2000; }

  void AfterUpdate(float, float) override {
    ShopTabController* tabs = ShopTabController::Instance.Get();
    if (++frame < 3 || !tabs) return;
    if (!tabs->IsOpen()) return tabs->Tab1Activate();
    if (upgrading) return Upgrade(*tabs);
    Shells(*tabs);
  }
  void EndOfFrame() override {
    // The frame's save goes to disk on the store's own thread; wait for it, so a reported
    // frame is one whose purchases reached the file.
    PrefsStore::Current().Flush();
    if (frame >= 3 && write(fd, &frame, sizeof frame) != sizeof frame) _exit(4);
  }

 private:
  void Upgrade(ShopTabController& tabs) {
    UpdateManager* screen = UpdateManager::Instance.Get();
    if (!screen || !screen->panel->activeInHierarchy()) {
      if (InfoTank::Instance && InfoTank::Instance->UpdateBtn)
        InfoTank::Instance->UpdateBtn->Press();
      if (++waited > 10) upgrading = false;
      return;
    }
    for (UpdateRow* row :
         {&screen->Attack, &screen->Armor, &screen->Accuracy, &screen->AmmunitionQuantity,
          &screen->ArtilleryWarningRange, &screen->Caliber, &screen->MachineGun,
          &screen->PowerEngine, &screen->TimeShellReload}) {
      if (bought < 2 && row->BtnByuUpdate->interactable) {
        ++bought;
        return row->BtnByuUpdate->Press();
      }
    }
    upgrading = false;
    tabs.Tab2Activate();
  }

  // Each frame one type is loaded to a new count and the others emptied into the depot.
  void Shells(ShopTabController& tabs) {
    ShopShellManager* shop = ShopShellManager::Instance.Get();
    if (!shop || !shop->panelShopShell->activeInHierarchy()) return tabs.Tab2Activate();
    std::vector<ShellsItem*> entries = shop->Entries();
    if (entries.size() < 2 || !entries[0]->Slider) return;
    ShellsItem* target = entries[static_cast<size_t>(frame) % entries.size()];
    for (ShellsItem* e : entries)
      if (e != target) e->Slider->SetValue(0);
    target->Slider->SetValue(static_cast<float>(5 + frame % 16));
    shop->BtnBuyShell->Press();
  }

  int fd;
  int frame = 0;
  int waited = 0;
  int bought = 0;
  bool upgrading = true;
};

[[noreturn]] void RunShopper(const std::string& dataDir, int reportFd) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  Shopper shopper(reportFd);
  Engine::AddSystem(&shopper);
  std::vector<std::string> args = {"brontovale", "--headless", "--scene",    "Maps",
                                   "--frames",   "100000",     "--data-dir", dataDir};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  RunApp(static_cast<int>(argv.size()), argv.data());
  _exit(0);
}

// What the save file says was paid, and what the bought items are worth at their prices.
struct Books {
  bool started = false;
  long paid = 0;
  long worth = 0;
};

Books Audit(const std::string& dataDir, const TanksDb& tanks, const ShellDB& shells) {
  FilePrefs prefs(dataDir);
  PrefsStore* previous = PrefsStore::Install(&prefs);
  Store::Reset();
  Store::Init();
  Books b;
  b.started = Store::HasKey("money");
  b.paid = 1500 - (long{Store::GetInt("money")} - Store::GetInt("errorMoney"));
  const TankItem& tank = tanks.TanksList.front();
  for (int k = 0; k <= static_cast<int>(UpgradeLadder::Kind::ArtilleryCall); ++k) {
    const UpgradeLadder ladder(tank, static_cast<UpgradeLadder::Kind>(k));
    for (size_t i = 0; i < ladder.levels().size(); ++i)
      if (ladder.IsBought(i)) b.worth += ladder.levels()[i].price;
  }
  const bool freeStock = Store::GetBool("FirstFreeShell");
  for (const ShellItem& s : shells.ShellsList) {
    long owned = Store::GetInt(AmmunationController::CountKey(s.ID, tank.ID)) +
                 Store::GetInt(ShellsItem::DepotKey(s.ID));
    // The free stock fills the first listed type to the capacity.
    if (freeStock && s.ID == 1) owned -= 20;
    b.worth += owned * s.price;
  }
  Store::Reset();
  PrefsStore::Install(previous);
  return b;
}

TEST(GarageCrashTest, AKillAtAnyMomentNeverLeavesMoneyPaidWithoutItsItem) {
  TanksDb tanks;
  ShellDB shells;
  std::string error;
  ASSERT_TRUE(CatalogueLoader::LoadTanks(CatalogueLoader::AssetPath(CatalogueLoader::kTanksFile),
                                         tanks, error))
      << error;
  ASSERT_TRUE(CatalogueLoader::LoadShells(CatalogueLoader::AssetPath(CatalogueLoader::kShellsFile),
                                          shells, error))
      << error;
  int audited = 0, withPurchases = 0;
  for (int round = 0; round < 20; ++round) {
    TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      RunShopper(dir.str(), fds[1]);
    }
    close(fds[1]);
    // Each round lets the shopping run a few frames longer, then kills at some moment of the
    // next ones: early rounds among the upgrades, later ones among the shells.
    const int target = 4 + round;
    int frame = 0;
    bool started = false;
    pollfd ready{fds[0], POLLIN, 0};
    while (frame < target && poll(&ready, 1, 20000) == 1 &&
           read(fds[0], &frame, sizeof frame) == sizeof frame) {
      started = true;
    }
    usleep(static_cast<useconds_t>((round * 797) % 3000));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(fds[0], &frame, sizeof frame) == sizeof frame) {
    }
    close(fds[0]);
    ASSERT_TRUE(started) << "round " << round << ": the garage never opened";
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the child stopped, " << status;

    const Books b = Audit(dir.str(), tanks, shells);
    if (!b.started) continue;
    ++audited;
    if (b.paid > 0) ++withPurchases;
    EXPECT_EQ(b.paid, b.worth) << "round " << round << " (killed after frame " << frame << ")";
    EXPECT_GE(1500 - b.paid, 0) << "round " << round;
  }
  EXPECT_GE(withPurchases, 15) << "the kills came too early to test anything";
  RecordProperty("RoundsWithPurchases", withPurchases);
  RecordProperty("RoundsAudited", audited);
}

}  // namespace
}  // namespace bv::test
