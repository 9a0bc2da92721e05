#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "core/Data_LoaderController.h"
#include "core/EarnedMoneyController.h"
#include "core/EventManager.h"
#include "core/MoneyManager.h"
#include "levels/GameFixture.h"
#include "levels/PanelController.h"
#include "levels/ScoreController.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace bv::test {

// A battle scene as the game builds it, reduced to its outcome: the services, the result
// panels and the battle's earnings. Scenes are named after real levels, as their keys are.
class OutcomeFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Screen::SetSize(1280, 720);
    Input::ResetState();
    AddSceneWithServices("Maps");
  }
  void TearDown() override {
    Input::ResetState();
    GameFixture::TearDown();
  }

  // Opens the named battle, with `extra` objects, and runs its first frame.
  void OpenBattle(const std::string& level, nlohmann::json extra = nlohmann::json::array()) {
    extra.insert(extra.begin(), nlohmann::json{{"template", "battle/ResultPanels"}});
    extra.insert(extra.begin(),
                 nlohmann::json{{"name", "Earnings"},
                                {"components", {{{"type", "EarnedMoneyController"}}}}});
    AddSceneWithServices(level, extra);
    ASSERT_TRUE(SceneManager::LoadScene(level));
    Frames(2);
    ASSERT_TRUE(PanelController::Instance);
  }

  static PanelController& Panel() { return *PanelController::Instance; }
  static int Money() { return MoneyManager::Instance->GetMoney(); }
  static void Earn(int money) { EarnedMoneyController::Instance->AddEarnedMoney(money); }
  // Past the panel's delay.
  static void UntilPanel() { Frames(static_cast<int>(Panel().timeLoadPanel * 60) + 5); }
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
};

}  // namespace bv::test
