/*
 * Turns battle events into the end of a battle and into shell offers. The first win or defeat
 * event fixes `outcome` and starts a routine that pays the earned money, waits `timeLoadPanel`
 * seconds and shows its panel; later events find `outcome` set and return. A win also saves what
 * it unlocks. A rewarded video can pay the same money once more, and Update keeps the video
 * buttons in step with whether a video is loaded. Running out of shells opens a separate offer,
 * for money or for a video, and both ways end in GiveShells.
 */
#include "levels/PanelController.h"

#include <charconv>

#include "catalogue/ShellDB.h"
#include "catalogue/ShellItem.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "core/EarnedMoneyController.h"
#include "core/MoneyManager.h"
#include "levels/MainLevelManager.h"
#include "levels/SceneController.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/AmmunationController.h"
#include "player/ItemShell.h"
#include "services/Interstitial.h"

BV_COMPONENT(PanelController);

namespace {
using Store = Data_LoaderController;

const bv::Color kStarLit{1, 1, 1, 1};
const bv::Color kStarUnlit{1, 1, 1, 40.0f / 255.0f};
const bv::Color kNextOpen{1, 1, 1, 1};
const bv::Color kNextLocked{79.0f / 255.0f, 79.0f / 255.0f, 70.0f / 255.0f, 1};

void SetText(const bv::Ref<bv::Text>& text, const std::string& value) {
  if (text) text->text = value;
}
void Show(const bv::Ref<bv::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void ShowButton(const bv::Ref<bv::Button>& b, bool on) {
  if (b) b->gameObject()->SetActive(on);
}
bool RewardReady() {
  Interstitial::instance();
  return Interstitial::IsRewardedVideoLoaded();
}
int Earned() {
  return EarnedMoneyController::Instance ? EarnedMoneyController::Instance->earnedMoney : 0;
}
void PayIn(int money) {
  if (MoneyManager::Instance) MoneyManager::Instance->SetMoney(money);
}
// The image on a next-level button's first child shows whether the level is open.
void TintFirstChild(bv::Button* button, bv::Color colour) {
  if (!button || button->transform()->childCount() == 0) return;
  if (auto* image = button->transform()->GetChild(0)->gameObject()->GetComponent<bv::UiImage>())
    image->color = colour;
}
// "Level1-21" stands past the last level: its button goes back to the map.
std::string ButtonTarget(const std::string& next) {
  // Only the button is redirected; LevelComplete still stores the unlock flag under the real next
  // name.
  return next == MainLevelManager::kLastLevel ? PanelController::kMapScene : next;
}
}  // namespace

void PanelController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("GameOverPanel", GameOverPanel);
  v("GameOverScore", GameOverScore);
  v("GameOverEarnedMoney", GameOverEarnedMoney);
  v("GameOverHighScore", GameOverHighScore);
  v("GameOverRefreshLevel", GameOverRefreshLevel);
  v("GameOverExitToMenu", GameOverExitToMenu);
  v("GameOverNextLevel", GameOverNextLevel);
  v("GameOverRewardButtom", GameOverRewardButtom);
  v("LevelCompletePanel", LevelCompletePanel);
  v("LevelCompleteScore", LevelCompleteScore);
  v("LevelCompleteEarnedMoney", LevelCompleteEarnedMoney);
  v("LevelCompleteHighScore", LevelCompleteHighScore);
  v("LevelCompleteRefreshLevel", LevelCompleteRefreshLevel);
  v("LevelCompleteExitToMenu", LevelCompleteExitToMenu);
  v("LevelCompleteNextLevel", LevelCompleteNextLevel);
  v("LevelRewardButtom", LevelRewardButtom);
  v("Stars", Stars);
  v("BlackSprite", BlackSprite);
  v("Abilities", Abilities);
  v("HpPanel", HpPanel);
  v("PauseBtn", PauseBtn);
  v("RightBtn", RightBtn);
  v("LeftBtn", LeftBtn);
  v("joystick", joystick);
  v("timeLoadPanel", timeLoadPanel);
  v("PanelOutAmunition", PanelOutAmunition);
  v("BtnRewardOutAmunition", BtnRewardOutAmunition);
  v("BtnBuyAmunition", BtnBuyAmunition);
  v("BtnCloseOutAmunition", BtnCloseOutAmunition);
  v("BtnMapOutAmunition", BtnMapOutAmunition);
  v("textPrice", textPrice);
  v("textCount", textCount);
  v("textBuyAmunition", textBuyAmunition);
  v("ImageShellReward", ImageShellReward);
  v("ImageShellBuy", ImageShellBuy);
}

void PanelController::Awake() { Instance = this; }

// The handlers are bound to a plain `this`, so OnDisable has to drop them; otherwise an event
// could reach a controller that is switched off.
void PanelController::OnEnable() {
  subscriptions.Subscribe(EventManager::GameOver,
                          EventManager::GameOverAction::Bind<&PanelController::GameOver>(this));
  subscriptions.Subscribe(
      EventManager::LevelComplete,
      EventManager::LevelCompleteAction::Bind<&PanelController::LevelComplete>(this));
  subscriptions.Subscribe(
      EventManager::OutAmmunation,
      EventManager::OutAmmunationAction::Bind<&PanelController::OutAmmunition>(this));
}

void PanelController::OnDisable() { subscriptions.UnsubscribeAll(); }

void PanelController::Start() {
  FindHud();
  bv::Ref<PanelController> self = this;
  // Each listener keeps a Ref and tests it on the click, so a button that outlives this controller
  // does nothing. The buy and video buttons are not bound here: their listeners depend on the
  // current offer or on a loaded video and are added later.
  auto bind = [&](const bv::Ref<bv::Button>& b, void (PanelController::*method)()) {
    if (b)
      b->onClick.AddListener([self, method] {
        if (self) (self.Get()->*method)();
      });
  };
  bind(GameOverRefreshLevel, &PanelController::ClickReloadLevel);
  bind(LevelCompleteRefreshLevel, &PanelController::ClickReloadLevel);
  bind(GameOverExitToMenu, &PanelController::ClickReturnToMenu);
  bind(LevelCompleteExitToMenu, &PanelController::ClickReturnToMenu);
  bind(GameOverNextLevel, &PanelController::ClickNextLevel);
  bind(LevelCompleteNextLevel, &PanelController::ClickNextLevel);
  bind(BtnCloseOutAmunition, &PanelController::CloseOutAmunition);
  bind(BtnMapOutAmunition, &PanelController::ClickReturnToMenu);

  // A battle entered with nothing to fire (a retry after the last shell went) would have no
  // slot and never run dry, so the offer opens straight away.
  if (TanksManagers::Instance && !FirstUsableShell(true)) OutAmmunition();
}

void PanelController::FindHud() {
  auto find = [](bv::Ref<bv::GameObject>& field, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      // A field the scene has set is kept; otherwise the names are tried in order and the first
      // object found wins.
      if (!field) field = bv::GameObject::Find(name);
    }
  };
  find(HpPanel, {"HpPanel"});
  find(Abilities, {"Abilities"});
  find(PauseBtn, {"PauseBtn", "PauseButton"});
  find(RightBtn, {"RightBtn", "RightButton"});
  find(LeftBtn, {"LeftBtn", "LeftButton"});
  if (!joystick) {
    if (bv::GameObject* go = bv::GameObject::Find("Joystick"))
      joystick = go->GetComponent<bv::Joystick>();
  }
}

void PanelController::HideBattleControls() {
  Show(HpPanel, false);
  Show(Abilities, false);
  if (joystick) joystick->gameObject()->SetActive(false);
  Show(PauseBtn, false);
  Show(LeftBtn, false);
  Show(RightBtn, false);
  // A result panel replaces a pending shell offer.
  Show(PanelOutAmunition, false);
  Show(BlackSprite, true);
}

void PanelController::LevelComplete() {
  // The first outcome closes the battle: a late death or kill pays nothing a second time.
  if (outcome != Outcome::none) return;
  outcome = Outcome::win;
  StartCoroutine(WinRoutine());
  const std::string level = ScoreController::LevelName();
  MainLevelManager* levels = MainLevelManager::Instance.Get();
  // A scene outside the level list still gets its win panel and money, but saves nothing and
  // leaves `nextLevel` empty, which makes ClickNextLevel return at once.
  if (!levels || !levels->Contains(level)) return;
  Store::SetBool(level + "_levelComplete", true);
  if (auto next = levels->NextLevel(level)) {
    Store::SetBool(*next + "_enableLevel", true);
    nextLevel = ButtonTarget(*next);
  }
}

bv::Routine PanelController::WinRoutine() {
  const int earned = Earned();
  ScoreController* score = ScoreController::Instance.Get();
  SetText(LevelCompleteScore, std::to_string(score ? score->scores : 0));
  SetText(LevelCompleteEarnedMoney, std::to_string(earned));
  // Paid before the wait, so leaving the battle while the panel is still pending does not lose the
  // money.
  PayIn(earned);
  OfferDoubling(LevelRewardButtom, earned);
  co_await bv::WaitForSeconds(timeLoadPanel);
  Show(LevelCompletePanel, true);
  HideBattleControls();
  // The wait spans frames, so the score controller is fetched again: the raw pointer from before
  // could belong to an object destroyed meanwhile.
  score = ScoreController::Instance.Get();
  if (score && score->isBestScore()) {
    SetText(LevelCompleteHighScore, "New Highscore!");
  } else {
    SetText(LevelCompleteHighScore, "Best Score: " + std::to_string(score ? score->bestScore : 0));
  }
  // The stars rate the best score, not this battle's `scores` shown on the same panel. Without a
  // score controller both arguments are 0 and the stars stay unlit.
  GetStarsRank(score ? score->maxScore : 0, score ? static_cast<float>(score->bestScore) : 0);
}

void PanelController::GameOver() {
  if (outcome != Outcome::none) return;
  outcome = Outcome::defeat;
  StartCoroutine(DefeatRoutine());
  const std::string level = ScoreController::LevelName();
  MainLevelManager* levels = MainLevelManager::Instance.Get();
  auto next = levels ? levels->NextLevel(level) : std::nullopt;
  if (!next) {
    if (GameOverNextLevel) GameOverNextLevel->interactable = false;
    return;
  }
  // A defeat unlocks nothing; it only reads the flag that a win stores. If the next level is
  // closed, `nextLevel` stays empty as well, so ClickNextLevel would go nowhere.
  const bool open = Store::GetBool(*next + "_enableLevel");
  if (GameOverNextLevel) {
    GameOverNextLevel->interactable = open;
    TintFirstChild(GameOverNextLevel.Get(), open ? kNextOpen : kNextLocked);
  }
  if (open) nextLevel = ButtonTarget(*next);
}

bv::Routine PanelController::DefeatRoutine() {
  const int earned = Earned();
  ScoreController* score = ScoreController::Instance.Get();
  SetText(GameOverScore, std::to_string(score ? score->scores : 0));
  SetText(GameOverEarnedMoney, std::to_string(earned));
  OfferDoubling(GameOverRewardButtom, earned);
  // A defeat keeps what was earned before it.
  PayIn(earned);
  co_await bv::WaitForSeconds(timeLoadPanel);
  Show(GameOverPanel, true);
  HideBattleControls();
  score = ScoreController::Instance.Get();
  if (score && score->isBestScore()) {
    SetText(GameOverHighScore, "New Highscore!");
  } else {
    SetText(GameOverHighScore, "Best Score: " + std::to_string(score ? score->bestScore : 0));
  }
}

// Called by the result routine that runs, with that panel's button. A button without a video is
// hidden but not given up: `offerDoubling` stays true, and Update binds and shows it once a video
// loads. With nothing earned it stays hidden, as twice 0 is still 0.
void PanelController::OfferDoubling(const bv::Ref<bv::Button>& button, int earned) {
  doublingButton = button;
  doublingBound = false;
  offerDoubling = earned > 0;
  if (button && RewardReady() && earned > 0) {
    BindDoubling();
  } else {
    ShowButton(button, false);
  }
}

void PanelController::BindDoubling() {
  if (!doublingButton) return;
  // Clearing first leaves exactly one listener, so a click asks for one video.
  doublingButton->onClick.RemoveAllListeners();
  bv::Ref<PanelController> self = this;
  doublingButton->onClick.AddListener([self] {
    if (self) self->ShowReward();
  });
  doublingBound = true;
}

// A video is ready again a few seconds after the last one closed; the buttons follow it, so
// a player who watched one is never left with a button that does nothing.
void PanelController::Update() {
  const bool ready = RewardReady();
  // Once bound, the button stays visible and only `interactable` follows the video. `rewardPaid`
  // ends this; without that test the button hidden by RewardVideoComplete would come back on the
  // next frame.
  if (offerDoubling && !rewardPaid && doublingButton) {
    if (ready && !doublingBound) BindDoubling();
    if (doublingBound) {
      ShowButton(doublingButton, true);
      doublingButton->interactable = ready;
    }
  }
  // An offer opened before a video was loaded has no listener yet, so it is added here, once.
  // Without the `offerVideoBound` test every frame would stack another listener, and one click
  // would ask for many videos.
  if (BtnRewardOutAmunition && PanelOutAmunition && PanelOutAmunition->activeSelf()) {
    if (ready && !offerVideoBound) BindOfferVideo();
    BtnRewardOutAmunition->interactable = ready && offerVideoBound;
  }
}

void PanelController::BindOfferVideo() {
  bv::Ref<PanelController> self = this;
  BtnRewardOutAmunition->onClick.AddListener([self] {
    if (self) self->RewardOutAmunation();
  });
  offerVideoBound = true;
}

// Rates `bestScore` against `maxScore` after resetting the stars. With a maximum of 900, up to 225
// lights none, above 225 and below 450 lights star 0, from 450 to 600 lights stars 1 and 2, and
// above 600 lights all three. The numbers are positions in `Stars`; unset or absent entries are
// skipped.
void PanelController::GetStarsRank(float maxScore, float bestScore) {
  for (auto& star : Stars)
    if (star) star->color = kStarUnlit;
  auto light = [&](size_t i) {
    if (i < Stars.size() && Stars[i]) Stars[i]->color = kStarLit;
  };
  // Equality counts as too low: with `<` alone, a score of 0 against a maximum of 0 would fall
  // through and light two stars.
  if (bestScore <= maxScore * 0.25f) return;
  if (bestScore > maxScore / 1.5f) {
    light(0);
    light(1);
    light(2);
  } else if (bestScore >= maxScore * 0.5f) {
    light(1);
    light(2);
  } else {
    light(0);
  }
}

void PanelController::ShowReward() {
  bv::Ref<PanelController> self = this;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([self] {
    if (self) self->RewardVideoComplete();
  });
}

void PanelController::RewardVideoComplete() {
  // The money doubles once per battle, however often a video was asked for.
  if (rewardPaid) return;
  rewardPaid = true;
  ShowButton(GameOverRewardButtom, false);
  ShowButton(LevelRewardButtom, false);
  // The result routine has already paid `earned`, so only the second half is paid here: with 120
  // earned, both texts read 240 and 120 more goes to the wallet.
  const int earned = Earned();
  SetText(GameOverEarnedMoney, std::to_string(earned * 2));
  SetText(LevelCompleteEarnedMoney, std::to_string(earned * 2));
  PayIn(earned);
}

std::string PanelController::PriceText(float price) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, price * static_cast<float>(kOfferCount));
  return "For " + (ec == std::errc() ? std::string(buf, end) : std::string("?"));
}

const ShellItem* PanelController::FirstUsableShell(bool withStock) {
  TanksManagers* tm = TanksManagers::Instance.Get();
  if (!tm) return nullptr;
  const int tank = tm->GetEqipedTankId();
  const int caliber = tm->GetCharacteristicksTank(tank).caliber;
  const TankEntry& entry = TanksManagers::TI();
  // The outer loop runs over the catalogue, so its order decides and the order of the tank's own
  // list does not: with a catalogue of 3, 5 and a tank list of 5, 3, shell 3 wins if both fit the
  // gun. The returned pointer refers into `ShellsList`, so the caller must not free it.
  for (const ShellItem& shell : TankManager::Shell->ShellsList) {
    if (shell.Caliber != caliber) continue;
    for (int id : entry.ShellID) {
      if (id != shell.ID) continue;
      if (!withStock || Store::GetInt(AmmunationController::CountKey(shell.ID, tank)) > 0)
        return &shell;
    }
  }
  return nullptr;
}

void PanelController::OutAmmunition() {
  if (outcome != Outcome::none) return;
  Show(PanelOutAmunition, true);
  // The offer is the first slot's type; a battle that started empty has no slot and offers
  // the type its first slot would have had.
  std::string icon;
  // Cleared first, so that a search that finds nothing does not leave the previous offer's shell
  // behind; GiveShells reads 0 as no shell.
  offeredShell = 0;
  offeredPrice = 0;
  AmmunationController* ammo = AmmunationController::instance.Get();
  ItemShell* first = nullptr;
  if (ammo && !ammo->itemShell.empty() && ammo->itemShell.front())
    first = ammo->itemShell.front()->GetComponent<ItemShell>();
  if (first) {
    offeredShell = first->shellID;
    offeredPrice = first->price;
    if (first->iconShell) icon = first->iconShell->sprite;
  } else if (const ShellItem* shell = FirstUsableShell(false)) {
    offeredShell = shell->ID;
    offeredPrice = static_cast<float>(shell->price);
    icon = shell->iconShell;
  }
  if (ImageShellBuy && !icon.empty()) ImageShellBuy->sprite = icon;
  if (ImageShellReward && !icon.empty()) ImageShellReward->sprite = icon;

  // The panel can open more than once in a battle, and each buy listener carries the `total` of
  // its own opening. Without clearing, old listeners would stay and one click could buy several
  // times.
  if (BtnBuyAmunition) BtnBuyAmunition->onClick.RemoveAllListeners();
  if (BtnRewardOutAmunition) BtnRewardOutAmunition->onClick.RemoveAllListeners();

  SetText(textCount, std::to_string(kOfferCount));
  SetText(textPrice, PriceText(offeredPrice));
  const int total = static_cast<int>(static_cast<float>(kOfferCount) * offeredPrice);
  const bool affordable = MoneyManager::Instance && MoneyManager::Instance->GetMoney() >= total;
  ShowButton(BtnMapOutAmunition, !affordable);
  if (BtnBuyAmunition) {
    bv::Ref<PanelController> self = this;
    BtnBuyAmunition->onClick.AddListener([self, total] {
      if (self) self->BuyAmmunition(kOfferCount, total);
    });
    // The wallet never goes below zero for shells: the button says why it does not work.
    BtnBuyAmunition->interactable = affordable;
  }
  SetText(textBuyAmunition, affordable ? "Buy" : "Not enough money");

  // The listener was cleared above, so the flag must fall with it, and before BindOfferVideo sets
  // it again. Left true, it would keep Update from binding, and the button would light up without
  // doing anything.
  offerVideoBound = false;
  if (BtnRewardOutAmunition) {
    const bool ready = RewardReady();
    if (ready) BindOfferVideo();
    BtnRewardOutAmunition->interactable = ready;
  }
}

void PanelController::BuyAmmunition(int count, int price) {
  MoneyManager* wallet = MoneyManager::Instance.Get();
  // Checked again at the click, as the balance can have changed since the panel opened. A refusal
  // takes nothing and leaves the panel open.
  if (!wallet || wallet->GetMoney() < price) return;
  Show(PanelOutAmunition, false);
  // SetMoney is given a change, not a new balance, hence the minus sign.
  wallet->SetMoney(-price);
  EventManager::Purchase();
  GiveShells(count);
}

void PanelController::RewardOutAmunation() {
  bv::Ref<PanelController> self = this;
  Interstitial::ShowRewardedVideo().OnRewardedVideoRewarded([self] {
    if (self) self->RewardVideoCompleteOutAmmunation();
  });
}

void PanelController::RewardVideoCompleteOutAmmunation() {
  Show(PanelOutAmunition, false);
  GiveShells(kOfferCount);
}

void PanelController::CloseOutAmunition() { Show(PanelOutAmunition, false); }

void PanelController::GiveShells(int count) {
  AmmunationController* ammo = AmmunationController::instance.Get();
  if (!ammo) return;
  if (!ammo->itemShell.empty()) {
    ammo->AddShellToRewardOrBuy(count);
    return;
  }
  // No slot to fill: store the shells and let the stock build the slot it lacked.
  if (offeredShell == 0) return;
  const int tank = TanksManagers::Instance ? TanksManagers::Instance->GetEqipedTankId() : 0;
  const std::string key = AmmunationController::CountKey(offeredShell, tank);
  // Added to what is stored, and saved before LoadShellInItems, which builds the slot from that
  // stock: 0 stored and 10 given makes 10.
  Store::SetInt(key, Store::GetInt(key) + count);
  ammo->LoadShellInItems(TanksManagers::TI());
}

void PanelController::Load(const std::string& scene) {
  // SceneController refuses unknown names and requests made during a load; the direct load serves
  // a scene running without it.
  if (SceneController::Instance) {
    SceneController::Instance->GoToScene(scene);
  } else {
    bv::SceneManager::LoadScene(scene);
  }
}

void PanelController::ClickReloadLevel() { Load(bv::SceneManager::GetActiveSceneName()); }

void PanelController::ClickReturnToMenu() { Load(kMapScene); }

void PanelController::ClickNextLevel() {
  if (nextLevel.empty()) return;
  if (!bv::SceneManager::SceneExists(nextLevel)) {
    BV_LOG(Info, "levels",
           "next level '" << nextLevel << "' has no battle scene yet; going to the level map");
    Load(kMapScene);
    return;
  }
  Load(nextLevel);
}
