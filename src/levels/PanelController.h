#pragma once
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Behaviour.h"

struct ShellItem;

namespace bv {
class Button;
class Graphic;
class Joystick;
class Text;
class UiImage;
}  // namespace bv

// The battle's result screen: the win and defeat panels with score, best score, stars and
// earned money, their buttons, and the out-of-shells offer.
class PanelController : public bv::Behaviour {
 public:
  enum class Outcome { none, win, defeat };

  static inline bv::Ref<PanelController> Instance;

  bv::Ref<bv::GameObject> GameOverPanel;
  bv::Ref<bv::Text> GameOverScore;
  bv::Ref<bv::Text> GameOverEarnedMoney;
  bv::Ref<bv::Text> GameOverHighScore;
  bv::Ref<bv::Button> GameOverRefreshLevel;
  bv::Ref<bv::Button> GameOverExitToMenu;
  bv::Ref<bv::Button> GameOverNextLevel;
  bv::Ref<bv::Button> GameOverRewardButtom;

  bv::Ref<bv::GameObject> LevelCompletePanel;
  bv::Ref<bv::Text> LevelCompleteScore;
  bv::Ref<bv::Text> LevelCompleteEarnedMoney;
  bv::Ref<bv::Text> LevelCompleteHighScore;
  bv::Ref<bv::Button> LevelCompleteRefreshLevel;
  bv::Ref<bv::Button> LevelCompleteExitToMenu;
  bv::Ref<bv::Button> LevelCompleteNextLevel;
  bv::Ref<bv::Button> LevelRewardButtom;
  // Any graphic: the panel draws its stars as glyphs.
  std::vector<bv::Ref<bv::Graphic>> Stars;

  // Battle controls; the ones the scene leaves unset are found by these names on the
  // first frame, as the HUD lives in a template of its own.
  bv::Ref<bv::GameObject> BlackSprite;
  bv::Ref<bv::GameObject> Abilities;
  bv::Ref<bv::GameObject> HpPanel;
  bv::Ref<bv::GameObject> PauseBtn;
  bv::Ref<bv::GameObject> RightBtn;
  bv::Ref<bv::GameObject> LeftBtn;
  bv::Ref<bv::Joystick> joystick;

  float timeLoadPanel = 1;
  std::string nextLevel;

  bv::Ref<bv::GameObject> PanelOutAmunition;
  bv::Ref<bv::Button> BtnRewardOutAmunition;
  bv::Ref<bv::Button> BtnBuyAmunition;
  bv::Ref<bv::Button> BtnCloseOutAmunition;
  // Shown when the wallet cannot pay for the offer: a way out of a battle with nothing to fire.
  bv::Ref<bv::Button> BtnMapOutAmunition;
  bv::Ref<bv::Text> textPrice;
  bv::Ref<bv::Text> textCount;
  bv::Ref<bv::Text> textBuyAmunition;
  bv::Ref<bv::UiImage> ImageShellReward;
  bv::Ref<bv::UiImage> ImageShellBuy;

  // Run time.
  Outcome outcome = Outcome::none;
  int offeredShell = 0;
  float offeredPrice = 0;
  bool rewardPaid = false;
  bool offerDoubling = false;

  static constexpr int kOfferCount = 10;
  static constexpr const char* kMapScene = "Maps";

  void GameOver();
  void LevelComplete();
  void OutAmmunition();
  void ClickReloadLevel();
  void ClickReturnToMenu();
  void ClickNextLevel();
  void ShowReward();
  void RewardVideoComplete();
  void RewardOutAmunation();
  void RewardVideoCompleteOutAmmunation();
  void BuyAmmunition(int count, int price);
  void CloseOutAmunition();
  void GetStarsRank(float maxScore, float bestScore);

  // "For 150": the offer's price line for ten shells at `price` each.
  static std::string PriceText(float price);
  // The first shell type of the equipped tank in catalogue order that fits its gun, with
  // stock only when asked; null when there is none.
  static const ShellItem* FirstUsableShell(bool withStock);

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void OfferDoubling(const bv::Ref<bv::Button>& button, int earned);
  void BindDoubling();
  void BindOfferVideo();
  bv::Routine WinRoutine();
  bv::Routine DefeatRoutine();
  void HideBattleControls();
  void GiveShells(int count);
  void FindHud();
  void Load(const std::string& scene);

  EventManager::Subscriptions subscriptions;
  bv::Ref<bv::Button> doublingButton;
  bool doublingBound = false;
  bool offerVideoBound = false;
};
