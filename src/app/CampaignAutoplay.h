#pragma once
#include <string>

#include "app/Autoplay.h"
#include "app/CampaignShopping.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bv {

class GameObject;

// --autoplay --campaign: plays the whole game from the start-up scene as a player would.
// It presses PLAY on the main menu, shops in the garage, taps the next open level on the
// map, leaves the fighting to the battle bot, and goes on from the result panels (the next
// level, the map, or a retry after a defeat) until the finale is won. It acts only through
// taps on what is on screen and reads the game's state only to decide.
class CampaignAutoplay final : public EngineSystem {
 public:
  CampaignAutoplay() = default;
  ~CampaignAutoplay() override;
  CampaignAutoplay(const CampaignAutoplay&) = delete;
  CampaignAutoplay& operator=(const CampaignAutoplay&) = delete;

  void AfterUpdate(float dt, float unscaledDt) override;
  void SceneUnloaded() override;
  void Reset() override;

  // The last line of the run: campaign=complete levels=N frames=N, or why it stopped.
  std::string ClosingLine(int frames) const;
  // 0 once the finale is won; otherwise the run could not finish.
  int ExitCode() const { return done ? code : 1; }

  // A battle that has not ended after five minutes of game time is given up and restarted.
  static constexpr int kBattleFrames = 60 * 300;
  // Attempts at one level before the campaign is declared stuck.
  static constexpr int kAttempts = 6;
  // Frames on a menu screen with nothing pressed before the campaign is declared stuck.
  static constexpr int kIdleFrames = 60 * 30;
  // Taps in one garage visit past which the shopping is going round in circles.
  static constexpr int kGarageTaps = 400;
  // Frames the result panel stays up before the bot presses one of its buttons.
  static constexpr int kPanelFrames = 45;

 private:
  void OnMenu();
  void OnMap();
  void OnBattle(float dt, float unscaledDt);
  bool OnResult();
  // True while an advert covers the screen; closes it once it may be closed.
  bool CloseAdvert();
  // The garage: one tap towards what the shopping list asks for; false once done.
  bool Shop();
  bool ShopShells(const CampaignShopping& plan);
  bool ShopUpgrade(const CampaignShopping& plan);
  CampaignShopping Plan() const;
  // The next level to play: the first in the map's order that is not complete.
  std::string NextLevel() const;
  void Tap(GameObject* target);
  static bool Tappable(GameObject* target);
  void PrintLevel(const char* outcome);
  void Stop(const std::string& why);
  void Finish();

  Autoplay bot;
  std::string scene;  // the active scene as last seen
  int sceneFrames = 0;
  int idle = 0;
  int tapping = 0;
  Vector2 tapAt;
  int wait = 0;
  bool done = false;
  int code = 0;
  std::string closing;
  int levelsWon = 0;

  // The map visit.
  bool shopped = false;
  bool garageOpened = false;
  bool refreshShells = false;
  bool upgradesDone = false;
  int garageTaps = 0;
  int moneyOnMap = -1;

  // The battle.
  std::string level;
  int attempts = 0;
  int moneyAtStart = 0;
  int spentInGarage = 0;
  int panelFrames = 0;
  bool battleStarted = false;
  bool reported = false;
  bool abandoning = false;
};

}  // namespace bv
