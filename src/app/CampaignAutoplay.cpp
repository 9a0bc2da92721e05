/*
 * Plays the campaign through synthetic touches, from the menu through the map, garage and battles.
 * AfterUpdate runs once a frame: it first releases a tap in progress, then gives the frame to the
 * battle, an advert, the menu or the map. The handlers keep no script. They look at what is on
 * screen, press something and look again on a later frame, with wait, idle and the per-scene
 * counters pacing them. SceneUnloaded clears what belongs to one screen, while attempts and
 * levelsWon carry across scenes. Stop and Finish end the run and leave the text for ClosingLine.
 */
#include "app/CampaignAutoplay.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/ShellDB.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "core/EarnedMoneyController.h"
#include "core/MoneyManager.h"
#include "garage/InfoTank.h"
#include "garage/ShellsItem.h"
#include "garage/ShopManager.h"
#include "garage/ShopShellManager.h"
#include "garage/ShopTabController.h"
#include "garage/TanksItem.h"
#include "garage/UpdateManager.h"
#include "levels/AttentionShellCount.h"
#include "levels/LevelManager.h"
#include "levels/PanelController.h"
#include "levels/PauseController.h"
#include "levels/ScoreController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/sdk/HouseAdverts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/AmmunationController.h"

namespace bv {

namespace {
// The Began and Ended of a tap must carry the same finger id to make one press.
constexpr int kTapFinger = 3;
// The map's own idea of enough shells for a battle: below it, the bot refills first.
constexpr int kEnoughShells = 16;
// Frames for the map to lay itself out and scroll its cursor into view.
constexpr int kMapSettleFrames = 30;

// Depth-first search below root, which is not tested itself. A match deep inside an early child
// wins over a direct child that comes later. Inactive objects are returned too, and a null root
// gives null, which Tap ignores.
GameObject* Child(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (Transform* t : root->transform()->children()) {
    if (t->gameObject()->name == name) return t->gameObject();
    if (GameObject* found = Child(t->gameObject(), name)) return found;
  }
  return nullptr;
}

bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

// Without a manager this gives 0, which callers cannot tell from an empty purse.
int Money() { return MoneyManager::Instance ? MoneyManager::Instance->GetMoney() : 0; }

// The first shell type in the catalogue that a tank of this caliber and shell list fires.
int CheapestFit(const std::vector<int>& ids, int caliber) {
  // 0 stands for "none yet" and is also the result when nothing fits. Of fitting shells priced 30,
  // 20 and 25, the result is 20.
  int best = 0;
  for (const ShellItem& s : TankManager::Shell->ShellsList) {
    if (s.Caliber != caliber) continue;
    for (int id : ids)
      if (id == s.ID && (best == 0 || s.price < best)) best = s.price;
  }
  return best;
}
}  // namespace

// The object can go between a tap's Began and its Ended, so the input state is reset with it.
CampaignAutoplay::~CampaignAutoplay() { Input::ResetState(); }

// An empty scene name makes the next AfterUpdate treat the active scene as new. The campaign's
// totals and the flags of the current screen stay as they are.
void CampaignAutoplay::Reset() {
  bot.Reset();
  scene.clear();
  sceneFrames = idle = tapping = wait = 0;
}

// Needs scene and moneyOnMap as the old screen left them, so the garage sum comes before both are
// cleared. With 500 on arrival and 380 on leaving, the garage took 120.
void CampaignAutoplay::SceneUnloaded() {
  // What the garage took is reported with the battle that follows the map.
  if (scene == "Maps") spentInGarage = moneyOnMap >= 0 ? moneyOnMap - Money() : 0;
  // What the bot learnt in one battle says nothing about the next one.
  bot.Reset();
  // A restart loads the same scene again: it is a new screen all the same.
  scene.clear();
  // tapping is left out: a finger put down in the old scene still gets its Ended on the next
  // update. attempts is left out too, so restarts of one level add up.
  sceneFrames = idle = wait = 0;
  shopped = garageOpened = refreshShells = upgradesDone = false;
  garageTaps = 0;
  // -1 means "not read yet", because 0 is a real balance.
  moneyOnMap = -1;
  battleStarted = reported = abandoning = false;
  panelFrames = 0;
}

void CampaignAutoplay::AfterUpdate(float dt, float unscaledDt) {
  // Once the closing text is set, later frames must not act or overwrite it.
  if (done) return;
  const std::string active = SceneManager::GetActiveSceneName();
  if (active != scene) {
    scene = active;
    sceneFrames = idle = wait = 0;
  }
  // Counted before the early returns below, so it covers every update of the scene. OnBattle
  // measures its time limit with it and PrintLevel reports it.
  ++sceneFrames;
  // A tap is a finger down one frame and up the next.
  if (tapping > 0) {
    if (--tapping == 0) Input::InjectTouch(kTapFinger, tapAt, TouchPhase::Ended);
    return;
  }
  // Battles return before the advert, idle and wait handling below. During play the bot deals with
  // adverts itself; OnResult and the abandoning branch do their own waiting.
  if (PanelController::Instance && scene != "Maps") {
    OnBattle(dt, unscaledDt);
    return;
  }
  if (CloseAdvert()) return;
  // The start-up and loading screens move on by themselves; a menu waits for a tap.
  if (++idle > kIdleFrames) return Stop("nothing to press on " + scene);
  // idle keeps growing during a wait, so kIdleFrames has to stay above the longest one set here,
  // the 120 frames after a level is tapped.
  if (wait > 0) {
    --wait;
    return;
  }
  if (scene == "MainScene") OnMenu();
  if (scene == "Maps") OnMap();
}

// Puts the finger down at the target's centre; the next AfterUpdate lifts it. A null target or one
// without a RectTransform changes nothing. It does not check that the target can be pressed, which
// is what Tappable is for. A caller that needs a longer pause must set wait afterwards, since this
// sets it to 4.
void CampaignAutoplay::Tap(GameObject* target) {
  if (!target) return;
  // Layout changes still pending would otherwise leave ScreenCentre with an old position.
  Canvas::ForceUpdateCanvases();
  auto* rt = target->GetComponent<RectTransform>();
  if (!rt) return;
  tapAt = rt->ScreenCentre();
  BV_LOG(Info, "campaign",
         scene << ": tapping " << target->name << " at " << tapAt.x << ", " << tapAt.y);
  Input::InjectTouch(kTapFinger, tapAt, TouchPhase::Began);
  tapping = 1;
  idle = 0;
  // The screen answers the tap before the next one.
  wait = 4;
}

// Tests the same point that Tap presses: the centre must lie strictly inside the screen, even if
// part of the target is visible. An object without a Button passes the interactable check.
bool CampaignAutoplay::Tappable(GameObject* target) {
  if (!target || !target->activeInHierarchy()) return false;
  if (auto* button = target->GetComponent<Button>())
    if (!button->IsInteractable()) return false;
  Canvas::ForceUpdateCanvases();
  auto* rt = target->GetComponent<RectTransform>();
  if (!rt) return false;
  const Vector2 at = rt->ScreenCentre();
  return at.x > 0 && at.y > 0 && at.x < static_cast<float>(Screen::width()) &&
         at.y < static_cast<float>(Screen::height());
}

// True for as long as an advert is showing, which tells the caller to do nothing else this frame.
// The button is pressed only after the countdown, and idle is held at 0 so a long advert does not
// count as being stuck.
bool CampaignAutoplay::CloseAdvert() {
  auto* ads = dynamic_cast<HouseAdverts*>(AdvertSide::Current());
  if (!ads || !ads->IsShowing()) return false;
  if (ads->Overlay().CountdownOver()) {
    tapAt = ads->ButtonCentre();
    Input::InjectTouch(kTapFinger, tapAt, TouchPhase::Began);
    tapping = 1;
  }
  idle = 0;
  return true;
}

void CampaignAutoplay::OnMenu() {
  GameObject* play = GameObject::Find("Play");
  if (Tappable(play)) {
    Tap(play);
    wait = 60;
  }
}

// The first level in the manager's order without a saved completion flag, so a run picks up from
// existing progress. An empty result also covers a missing LevelManager; OnMap rules that out
// first, so there it means all levels are complete.
std::string CampaignAutoplay::NextLevel() const {
  if (!LevelManager::Instance) return "";
  for (const LevelItem& l : LevelManager::Instance->item)
    if (!Data_LoaderController::GetBool(l.Name + "_levelComplete")) return l.Name;
  return "";
}

void CampaignAutoplay::OnMap() {
  if (!LevelManager::Instance || sceneFrames < kMapSettleFrames) return;
  // Taken once per map visit, before any shopping, as the base for the garage sum in
  // SceneUnloaded.
  if (moneyOnMap < 0) moneyOnMap = Money();
  level = NextLevel();
  if (level.empty()) return Finish();
  if (!SceneManager::SceneExists(level)) return Stop("no battle");
  if (AttentionShellCount* warn = AttentionShellCount::Instance.Get();
      warn && Shown(warn->PanelAttention)) {
    // The garage has already done what the money allows.
    if (warn->Cancel && Tappable(warn->Cancel->gameObject()))
      return Tap(warn->Cancel->gameObject());
    return Stop("out of money and shells");
  }
  // Shop returns true while it still has something to do and is called again on a later frame. The
  // first false ends shopping for this visit.
  if (!shopped) {
    if (Shop()) return;
    shopped = true;
    // A capacity of 0 means the shell shop gave no figures for the equipped tank, so nothing is
    // concluded about being broke.
    const CampaignShopping plan = Plan();
    if (plan.capacity > 0 && plan.Broke()) return Stop("out of money and shells");
  }
  GameObject* button = nullptr;
  for (const LevelItem& l : LevelManager::Instance->item)
    if (l.Name == level) button = l.item.Get();
  // The map scrolls its cursor's level into view; the bot taps it once it is there.
  if (!Tappable(button)) return;
  Tap(button);
  // The cursor travels for a second, then the battle loads.
  wait = 120;
}

// Rebuilt from the live shop objects at each call, so it reflects the purchase just made. Values
// that cannot be read keep their defaults.
CampaignShopping CampaignAutoplay::Plan() const {
  CampaignShopping plan;
  plan.money = Money();
  const int equipped = TanksManagers::Instance ? TanksManagers::Instance->GetEqipedTankId()
                                               : Data_LoaderController::GetInt("SelectedTank");
  // The shop's figures belong to the tank it currently shows; another tank's rack would give the
  // wrong number of shells to buy.
  if (ShopShellManager* shop = ShopShellManager::Instance.Get(); shop && shop->tankId == equipped) {
    plan.capacity = shop->ammunitionQuantity;
    const std::vector<ShellsItem*> entries = shop->Entries();
    for (ShellsItem* e : entries) plan.loaded += e->countSelected;
    // The price comes from the first entry because that is the one ShopShells buys.
    if (!entries.empty()) plan.shellPrice = entries.front()->price;
  }
  if (ShopManager* tanks = ShopManager::Instance.Get()) {
    for (const Ref<GameObject>& go : tanks->Items) {
      auto* item = go ? go->GetComponent<TanksItem>() : nullptr;
      if (!item) continue;
      CampaignShopping::Tank t;
      t.id = item->ID;
      t.price = item->Price;
      t.owned = item->IsOwned();
      t.capacity = item->StartCharacteristics.ammunitionQuantity;
      t.shellPrice = CheapestFit(item->ShellID, item->StartCharacteristics.caliber);
      plan.tanks.push_back(t);
    }
  }
  return plan;
}

// One step of the garage visit: open it, buy a tank, upgrade, fill up with shells, close it. True
// means the caller must leave the frame alone, either after a step or after Stop.
bool CampaignAutoplay::Shop() {
  ShopTabController* tabs = ShopTabController::Instance.Get();
  if (!tabs) return false;
  if (!tabs->IsOpen()) {
    // Closed after having been opened means the visit is over. This is how the tap on the close
    // button finally leads to false.
    if (garageOpened) return false;
    GameObject* entrance = GameObject::Find("GarageButton");
    if (!Tappable(entrance)) return false;
    garageOpened = true;
    Tap(entrance);
    wait = 10;
    return true;
  }
  // Counts every pass with the garage open, so a step that keeps failing also reaches the limit.
  if (++garageTaps > kGarageTaps) {
    Stop("the garage goes round in circles");
    return true;
  }
  const CampaignShopping plan = Plan();
  UpdateManager* upgrades = UpdateManager::Instance.Get();
  const bool upgradeOpen = upgrades && Shown(upgrades->panel);
  InfoTank* info = InfoTank::Instance.Get();
  if (std::optional<CampaignShopping::Tank> buy = plan.TankToBuy(); buy && info) {
    if (upgradeOpen) {
      Tap(Child(upgrades->gameObject(), "Close"));
      return true;
    }
    // Buying takes at least two passes: one selects the tank in the list, and a later one, once
    // the info panel shows that id, presses the buy button. If that button cannot be pressed,
    // control falls through to upgrades and shells.
    if (info->shownId != buy->id || !Shown(info->PanelShopTanks)) {
      for (const Ref<GameObject>& go : ShopManager::Instance->Items) {
        auto* item = go ? go->GetComponent<TanksItem>() : nullptr;
        if (item && item->ID == buy->id) {
          if (!Tappable(go.Get())) {
            Stop("tank " + std::to_string(buy->id) + " is off the screen");
            return true;
          }
          Tap(go.Get());
        }
      }
      return true;
    }
    if (info->BuyBtn && Tappable(info->BuyBtn->gameObject())) {
      Tap(info->BuyBtn->gameObject());
      return true;
    }
  }
  // Upgrades go before shells because a bigger rack changes how many shells are needed.
  if (ShopUpgrade(plan)) return true;
  if (ShopShells(plan)) return true;
  if (tabs->closeButton && Tappable(tabs->closeButton->gameObject())) {
    Tap(tabs->closeButton->gameObject());
    return true;
  }
  return false;
}

// Buys at most one upgrade per pass, so prices and money are read afresh for the next.
// upgradesDone keeps the panel from being reopened during the same map visit.
bool CampaignAutoplay::ShopUpgrade(const CampaignShopping& plan) {
  if (upgradesDone) return false;
  // If even a price of 1 is not allowed, there is no point in opening the panel.
  if (!plan.MayUpgrade(1)) {
    upgradesDone = true;
    return false;
  }
  InfoTank* info = InfoTank::Instance.Get();
  UpdateManager* upgrades = UpdateManager::Instance.Get();
  if (!info) return false;
  if (!upgrades || !Shown(upgrades->panel)) {
    if (info->UpdateBtn && Tappable(info->UpdateBtn->gameObject())) {
      Tap(info->UpdateBtn->gameObject());
      return true;
    }
    upgradesDone = true;
    return false;
  }
  // Everything but a wider gun (it would leave the loaded shells unusable) and the artillery
  // line; the cheapest first, so the money goes round as many characteristics as it can.
  const UpdateRow* rows[] = {&upgrades->Attack,      &upgrades->Armor,
                             &upgrades->Accuracy,    &upgrades->TimeShellReload,
                             &upgrades->PowerEngine, &upgrades->AmmunitionQuantity,
                             &upgrades->MachineGun,  &upgrades->ArtilleryWarningRange};
  GameObject* cheapest = nullptr;
  int cheapestPrice = 0;
  for (const UpdateRow* row : rows) {
    if (!row->BtnByuUpdate || !row->Price || !Tappable(row->BtnByuUpdate->gameObject())) continue;
    // The price is read from its label, which has to begin with plain digits; atoi gives 0 for
    // text without a leading number.
    const int price = std::atoi(row->Price->text.c_str());
    if (!plan.MayUpgrade(price)) continue;
    // On equal prices the earlier row stays: of 300, 200 and 200, the second is bought.
    if (!cheapest || price < cheapestPrice) {
      cheapest = row->BtnByuUpdate->gameObject();
      cheapestPrice = price;
    }
  }
  if (cheapest) {
    Tap(cheapest);
    // A bigger rack changes what the shell shop should fill.
    refreshShells = true;
    return true;
  }
  upgradesDone = true;
  Tap(Child(upgrades->gameObject(), "Close"));
  return true;
}

// Fills the rack through the first shell entry, one tap per pass. False means there is nothing to
// buy or no way to go on, and Shop then closes the garage.
bool CampaignAutoplay::ShopShells(const CampaignShopping& plan) {
  ShopShellManager* shop = ShopShellManager::Instance.Get();
  ShopTabController* tabs = ShopTabController::Instance.Get();
  UpdateManager* upgrades = UpdateManager::Instance.Get();
  if (!shop || !tabs) return false;
  if (upgrades && Shown(upgrades->panel)) {
    Tap(Child(upgrades->gameObject(), "Close"));
    return true;
  }
  InfoTank* info = InfoTank::Instance.Get();
  if (refreshShells && info && ShopManager::Instance) {
    // Selecting the equipped tank again rebuilds its shell entries with its new rack.
    refreshShells = false;
    for (const Ref<GameObject>& go : ShopManager::Instance->Items) {
      auto* item = go ? go->GetComponent<TanksItem>() : nullptr;
      if (item && item->IsEquipped() && Tappable(go.Get())) {
        Tap(go.Get());
        return true;
      }
    }
  }
  const int buy = plan.ShellsToBuy();
  if (buy <= 0) return false;
  if (!Shown(shop->panelShopShell)) {
    if (!tabs->tab2 || !Tappable(tabs->tab2->gameObject())) return false;
    Tap(tabs->tab2->gameObject());
    return true;
  }
  const std::vector<ShellsItem*> entries = shop->Entries();
  if (entries.empty()) return false;
  ShellsItem* first = entries.front();
  // The slider holds the total, not the purchase: with 5 loaded and 7 to buy, it has to reach 12.
  // Each Plus or Minus tap uses up one garage pass, so kGarageTaps must leave room for a full
  // refill.
  const int target = first->countSelected + buy;
  const float value = first->SliderValue();
  if (value < static_cast<float>(target)) {
    Tap(Child(first->gameObject(), "Plus"));
    return true;
  }
  if (value > static_cast<float>(target)) {
    Tap(Child(first->gameObject(), "Minus"));
    return true;
  }
  // Reached only when the slider equals the target exactly.
  if (shop->BtnBuyShell && Tappable(shop->BtnBuyShell->gameObject())) {
    Tap(shop->BtnBuyShell->gameObject());
    return true;
  }
  return false;
}

void CampaignAutoplay::OnBattle(float dt, float unscaledDt) {
  // level comes from the scene here because the next-level button leads to a battle without
  // passing through OnMap.
  if (!battleStarted) {
    battleStarted = true;
    level = scene;
    moneyAtStart = Money();
  }
  // Checked before abandoning, so a battle that ends while the bot is trying to restart it is
  // still handled as a result.
  if (OnResult()) return;
  // Restarting takes two taps, pause and then refresh. The reload clears abandoning through
  // SceneUnloaded; until then sceneFrames keeps running and bounds the whole effort.
  if (abandoning) {
    PauseController* pause = PauseController::Instance.Get();
    if (sceneFrames > kBattleFrames + kIdleFrames)
      return Stop("the pause menu does not start it again");
    if (wait > 0) {
      --wait;
      return;
    }
    if (!pause) return;
    if (Shown(pause->PausePanel)) {
      if (pause->RefreshBtn && Tappable(pause->RefreshBtn->gameObject()))
        Tap(pause->RefreshBtn->gameObject());
    } else if (pause->PauseBtn && Tappable(pause->PauseBtn->gameObject())) {
      Tap(pause->PauseBtn->gameObject());
    }
    return;
  }
  if (sceneFrames > kBattleFrames) {
    // Stuck where nothing more happens: a player would pause and start the level again.
    PrintLevel("abandoned");
    // The bot gets no more frames in this scene, so any finger it still holds has to be dropped
    // now.
    abandoning = true;
    Input::ResetState();
    bot.Reset();
    if (++attempts >= kAttempts) Stop("no end in " + std::to_string(kAttempts) + " attempts");
    return;
  }
  bot.AfterUpdate(dt, unscaledDt);
}

// True once the outcome is decided, which keeps OnBattle from playing on. It waits for the panel,
// sits out adverts, reports, lets the panel stand for kPanelFrames and then presses a button.
bool CampaignAutoplay::OnResult() {
  PanelController* panel = PanelController::Instance.Get();
  if (!panel || panel->outcome == PanelController::Outcome::none) return false;
  const bool won = panel->outcome == PanelController::Outcome::win;
  const bool shown = Shown(panel->LevelCompletePanel) || Shown(panel->GameOverPanel);
  if (!shown) {
    // The bot lets go of its fingers while the panel is on its way.
    bot.AfterUpdate(0, 0);
    return true;
  }
  if (CloseAdvert()) return true;
  // The panel stays up for many frames; the flag keeps it to one printed line and one counted
  // attempt per battle. Defeats and abandoned battles share attempts, and a win sets it back to 0.
  if (!reported) {
    reported = true;
    PrintLevel(won ? "win" : "defeat");
    if (won) {
      ++levelsWon;
      attempts = 0;
    } else if (++attempts >= kAttempts) {
      Stop("lost " + std::to_string(kAttempts) + " times");
      return true;
    }
  }
  if (++panelFrames < kPanelFrames) return true;
  if (panelFrames > kPanelFrames + kIdleFrames) {
    Stop("the result panel cannot be left");
    return true;
  }
  if (wait > 0) {
    --wait;
    return true;
  }
  if (!won) {
    if (panel->GameOverRefreshLevel && Tappable(panel->GameOverRefreshLevel->gameObject()))
      Tap(panel->GameOverRefreshLevel->gameObject());
    return true;
  }
  // Straight on while the tank still carries enough; through the map and its garage
  // otherwise, and after the finale.
  AmmunationController* ammo = AmmunationController::instance.Get();
  // 16 shells go straight on, 15 go through the map. A missing controller counts as not enough.
  const bool enough = ammo && ammo->CountShell() >= kEnoughShells;
  const bool onward = enough && !panel->nextLevel.empty() && panel->nextLevel != "Maps";
  const Ref<Button>& button =
      onward ? panel->LevelCompleteNextLevel : panel->LevelCompleteExitToMenu;
  if (button && Tappable(button->gameObject())) Tap(button->gameObject());
  return true;
}

// Stars count only after a win, and a star is lit when its alpha is above 0.5.
void CampaignAutoplay::PrintLevel(const char* outcome) {
  PanelController* panel = PanelController::Instance.Get();
  int stars = 0;
  if (panel && panel->outcome == PanelController::Outcome::win)
    for (const Ref<Graphic>& star : panel->Stars)
      if (star && star->color.a > 0.5f) ++stars;
  const int score = ScoreController::Instance ? ScoreController::Instance->scores : 0;
  const int earned =
      EarnedMoneyController::Instance ? EarnedMoneyController::Instance->earnedMoney : 0;
  // Starting with 1000, earning 300 and ending with 1100 means that offers took 200. A balance
  // above start plus earnings is reported as 0, not as a negative cost.
  const int money = Money();
  // What the battle's own offers took: it started with moneyAtStart and was paid `earned`.
  const int offers = std::max(0, moneyAtStart + earned - money);
  std::printf(
      "level=%s outcome=%s score=%d stars=%d money=%d frames=%d earned=%d garage=%d "
      "offers=%d\n",
      level.c_str(), outcome, score, stars, money, sceneFrames, earned, spentInGarage, offers);
  // Output to a pipe or file is usually buffered, so the line is pushed out at once.
  std::fflush(stdout);
  // The next battle may start without a garage visit and must not report this sum again.
  spentInGarage = 0;
}

// Ends the run as failed, naming the level or, before one is known, the scene. It does not leave
// the calling method, so callers return right after it.
void CampaignAutoplay::Stop(const std::string& why) {
  closing = "campaign=stopped at " + (level.empty() ? scene : level) + ": " + why;
  done = true;
  code = 1;
  Input::ResetState();
  Engine::Quit();
}

// levelsWon counts wins of this run only: with 3 of 10 levels already complete at the start, the
// line says levels=7.
void CampaignAutoplay::Finish() {
  closing = "campaign=complete levels=" + std::to_string(levelsWon);
  done = true;
  code = 0;
  Engine::Quit();
}

// A run cut off before Stop or Finish has no closing text, so one is made here from the current
// place. The frame count is added to a completed run but not to a stopped one.
std::string CampaignAutoplay::ClosingLine(int frames) const {
  if (!done)
    return "campaign=stopped at " + (level.empty() ? scene : level) + ": out of frames after " +
           std::to_string(frames);
  if (code == 0) return closing + " frames=" + std::to_string(frames);
  return closing;
}

}  // namespace bv
