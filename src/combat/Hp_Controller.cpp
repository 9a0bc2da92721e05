/*
 * Tracks a tank's damage as a running total against a fixed maximum, redraws the player's panel
 * after each change and calls Kill once the total reaches hp. Kill runs once and splits by layer:
 * the player's tank ends the game, while another tank pays score. A tank carrying an enemy gunner
 * then also raises Spawn.
 */
#include "combat/Hp_Controller.h"

#include <charconv>
#include <cstdio>

#include "catalogue/TanksManagers.h"
#include "combat/DamageTally.h"
#include "combat/GameLayers.h"
#include "combat/HpBar.h"
#include "combat/HpPanel.h"
#include "enemies/EnemyAiming.h"
#include "levels/ScoreController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Animator.h"
#include "platform/ui/Text.h"
#include "player/TankAiming.h"

BV_COMPONENT(Hp_Controller);

namespace {

bool CarriesEnemyGunner(bv::GameObject* go) { return go->GetComponent<EnemyAiming>() != nullptr; }

}  // namespace

void Hp_Controller::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("anim", anim);
  v("hp", hp);
  v("allDamage", allDamage);
  v("Towers", Towers);
  v("Explosion", Explosion);
  v("Smoke", Smoke);
  v("scoreForDeath", scoreForDeath);
}

void Hp_Controller::Awake() { Instance = this; }

void Hp_Controller::Start() {
  // With no manager, the hp read from the scene stays. The maximum has to be settled before the
  // next call, which draws the bar and text without adding damage.
  if (TanksManagers::Instance)
    hp = static_cast<float>(TanksManagers::Instance->tankCharacteristics.armor);
  Hp_Damage(0);
}

std::string Hp_Controller::HpText(float hp, float allDamage) {
  char left[64];
  std::snprintf(left, sizeof left, "%.1f", static_cast<double>(hp - allDamage));
  // The maximum in its shortest plain form: 150, not 150.0.
  char max[64];
  // Without a precision, to_chars writes the fewest digits that read back as the same float. It
  // adds no terminating zero, so the string is built from the range it returns.
  auto [end, ec] = std::to_chars(max, max + sizeof max, hp, std::chars_format::fixed);
  std::string maxText = ec == std::errc() ? std::string(max, end) : std::to_string(hp);
  return std::string(left) + " / " + maxText;
}

void Hp_Controller::Hp_Damage(float damage) {
  // With hp 150, a first hit of 12.3 gives a fill of 0.918 and the text "137.7 / 150". An overkill
  // hit is capped at hp, so the text stops at 0.0 and the test for death still holds.
  float fill = AddDamage(allDamage, hp, damage);
  HpPanel* panel = HpPanel::Instance.Get();
  if (panel) HpBar::SetFill(panel->HpBar, fill);
  if (hp <= allDamage) Kill();
  if (panel && panel->HpBarText) {
    if (auto* text = panel->HpBarText->GetComponent<bv::Text>()) text->text = HpText(hp, allDamage);
  }
}

void Hp_Controller::Kill() {
  // One death per life: later hits on the wreck pay nothing and ask for no second tank.
  if (isKill) return;
  // Set before the score, the animation and the events, so a handler that calls Kill again returns
  // at once.
  isKill = true;
  if (gameObject()->layer != GameLayers::Player) {
    if (ScoreController::Instance) ScoreController::Instance->AddScore(scoreForDeath);
    if (anim) anim->SetBool("Destroy", true);
  } else {
    if (TankAiming::Instance) TankAiming::Instance->isDead = true;
    if (anim) anim->SetBool("Destroy", true);
    if (Towers) {
      if (auto* body = Towers->GetComponent<bv::Rigidbody2D>()) {
        // The body joins the simulation first, so that the force and torque that follow act on a
        // moving part and throw the tower off the hull.
        body->SetSimulated(true);
        body->AddForceAtPosition(bv::Vector2(0, 100), bv::Vector2(Towers->transform()->position()));
        body->AddTorque(500);
      }
    }
    if (Explosion) Explosion->SetActive(true);
    if (Smoke) Smoke->SetActive(false);
    EventManager::FailedGame();
  }
  // Stands outside the layer branches, because what matters here is the gunner component and not
  // whose layer the tank is on.
  if (CarriesEnemyGunner(gameObject())) EventManager::Raise(Spawn);
}
