#include "player/Repairs.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/SpawnController.h"
#include "catalogue/TanksManagers.h"
#include "combat/Hp_Controller.h"
#include "combat/Tags.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/MoveTanksController.h"
#include "player/TankAiming.h"

BV_COMPONENT(Repairs);
BV_METHOD(Repairs, ClickBtnRepair);

namespace {
// Room left under the new tank so its wheels start above the ground, not inside it.
constexpr float kDropClearance = 0.05f;

Hp_Controller* HpOf(const bv::Ref<bv::GameObject>& tank) {
  if (tank)
    if (auto* hp = tank->GetComponent<Hp_Controller>()) return hp;
  return Hp_Controller::Instance.Get();
}

// The lowest point of every solid collider of a freshly placed tank, as world y.
bool LowestPoint(bv::GameObject* tank, float& lowest) {
  bool any = false;
  for (bv::Collider2D* c : tank->GetComponentsInChildren<bv::Collider2D>()) {
    if (c->isTrigger()) continue;
    const float y = c->bounds().min.y;
    lowest = any ? std::min(lowest, y) : y;
    any = true;
  }
  return any;
}
}  // namespace

void Repairs::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("RepairsTimeText", RepairsTimeText);
  v("RepairIcon", RepairIcon);
  v("TimeRepairs", TimeRepairs);
}

void Repairs::Awake() {
  instance = this;
  if (TanksManagers::Instance)
    TankPlayerTemplate = TanksManagers::Instance->GetEquipedTemplateTank();
}

void Repairs::Start() {
  instance = this;
  if (SpawnController::Instance) TankDestroy = SpawnController::Instance->Tank;
  if (auto* button = GetComponent<bv::Button>()) {
    bv::Ref<Repairs> self = this;
    button->onClick.AddListener([self] {
      if (self) self->ClickBtnRepair();
    });
  }
}

bool Repairs::PlayerAlive() const {
  if (!TankDestroy) return false;
  if (TankAiming::Instance && TankAiming::Instance->isDead) return false;
  Hp_Controller* hp = HpOf(TankDestroy);
  return !hp || !hp->isKill;
}

void Repairs::ClickBtnRepair() {
  if (isRepairs) return;
  // A wreck stays a wreck: repairing it would only kill it, and end the battle, again.
  if (!PlayerAlive()) return;
  if (!TankPlayerTemplate) {
    BV_LOG(Warning, "player", "Repairs: no tank template to repair with");
    return;
  }
  isRepairs = true;
  bool trackBroken = false;
  if (MoveTanksController* move = MoveTanksController::Instance.Get()) {
    for (const auto& piece : move->Track)
      if (!piece) trackBroken = true;
  }
  StartCoroutine(Countdown(trackBroken ? TimeRepairs : 1.0f));
}

std::string Repairs::CountdownText(float left) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::max(left, 0.0f)));
  return text;
}

bv::Routine Repairs::Countdown(float duration) {
  if (RepairIcon) RepairIcon->SetActive(false);
  // No time to count: the repair comes on the next frame.
  if (duration <= 0) co_await bv::NextFrame();
  float elapsed = 0;
  while (true) {
    elapsed += bv::Time::deltaTime();
    const float progress = duration > 0 ? elapsed / duration : 1;
    SetFill(progress);
    if (progress >= 1) break;
    SetText(CountdownText(duration - elapsed));
    co_await bv::NextFrame();
  }
  // The tank may have died while we counted.
  if (isRepairs && PlayerAlive()) Repair();
  isRepairs = false;
  SetText("");
  SetFill(1);
  if (RepairIcon) RepairIcon->SetActive(true);
}

void Repairs::Repair() {
  Hp_Controller* oldHp = HpOf(TankDestroy);
  alldamage = oldHp ? oldHp->allDamage : 0;
  // The centre: the movement controller's second child when the scene gives it one,
  // otherwise the tank itself.
  bv::Vector2 centre =
      TankDestroy ? bv::Vector2(TankDestroy->transform()->position()) : bv::Vector2();
  if (MoveTanksController* move = MoveTanksController::Instance.Get()) {
    bv::Transform* t = move->transform();
    if (t->childCount() > 1) centre = bv::Vector2(t->GetChild(1)->position());
  }
  posTank = GroundSpawnPoint(centre, kSpawnRadius);
  posTank.x = centre.x;

  if (TankDestroy) bv::Destroy(TankDestroy.Get());
  bv::GameObject* tank = bv::Instantiate(TankPlayerTemplate, bv::Vector3(posTank.x, posTank.y, 0),
                                         transform()->rotation());
  TankDestroy = tank;
  if (!tank) {
    BV_LOG(Error, "player",
           "Repairs: the tank template '" << TankPlayerTemplate.name() << "' gave no tank");
    return;
  }
  // The template's origin sits above its wheels: lift the tank until they clear the ground.
  float lowest = 0;
  if (LowestPoint(tank, lowest) && lowest < posTank.y + kDropClearance) {
    bv::Vector3 p = tank->transform()->position();
    p.y += posTank.y + kDropClearance - lowest;
    tank->transform()->SetPosition(p);
  }
  if (Hp_Controller* hp = HpOf(TankDestroy)) hp->allDamage = alldamage;
}

bv::Vector2 Repairs::GroundSpawnPoint(bv::Vector2 centre, float radius) {
  bv::Vector2 result = centre;
  bool found = false;
  for (bv::Collider2D* c : bv::Physics2D::OverlapCircleAll(centre, radius)) {
    const std::string& tag = c->gameObject()->tag;
    if (tag == Tags::Player || tag == Tags::Track) continue;
    const float top = c->bounds().max.y;
    // An equal top replaces the earlier one, as a later find does.
    if (!found || top >= result.y) {
      result.y = top;
      found = true;
    }
  }
  return result;
}

void Repairs::SetFill(float amount) {
  if (auto* image = GetComponent<bv::UiImage>()) image->SetFillAmount(amount);
}

void Repairs::SetText(const std::string& text) {
  if (!RepairsTimeText) return;
  if (auto* label = RepairsTimeText->GetComponent<bv::Text>()) label->text = text;
}
