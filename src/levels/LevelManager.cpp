/*
 * Builds the level map, shows each level's stored progress and turns taps into battle starts.
 * Awake creates the buttons from levels.json when none were authored, and Start then runs Init,
 * which merges the authored values with the save store and picks the level to play. After that
 * Update polls the pointer through RaycastWorldUI, which pairs a press with a release and moves
 * the cursor or loads the level. LoadLevel checks the shell stock first, while ContinueLoadLevel
 * skips that check; both end in StartBattle, whose battleRequested_ flag stops further tap
 * handling.
 */
#include "levels/LevelManager.h"

#include <nlohmann/json.hpp>

#include "catalogue/ShellDB.h"
#include "catalogue/ShellItem.h"
#include "catalogue/TankItem.h"
#include "catalogue/TankManager.h"
#include "catalogue/TanksDb.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "garage/FirstFreeShell.h"
#include "garage/ScrollToSelected.h"
#include "garage/ShopManager.h"
#include "garage/TanksItem.h"
#include "levels/AttentionShellCount.h"
#include "levels/LevelItemController.h"
#include "levels/LevelNavigationToParent.h"
#include "levels/SceneController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/AmmunationController.h"

BV_COMPONENT(LevelManager);
BV_METHOD(LevelManager, Init);

namespace {
using Store = Data_LoaderController;

const bv::Color kStarDark{0, 0, 0, 1};
const bv::Color kStarLit{1, 1, 1, 1};

// Accepts an unset reference, so a level button may lack any of its optional parts.
void Show(const bv::Ref<bv::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// The equipped tank's shell list: its shop entry when the shop is up, else the catalogue's.
// No entry at all reads as an empty list, so the tank counts no shells.
std::vector<int> EquippedShellIds(int tank) {
  if (ShopManager::Instance) {
    for (auto& entry : ShopManager::Instance->Items) {
      TanksItem* ti = entry ? entry->GetComponent<TanksItem>() : nullptr;
      if (ti && ti->ID == tank) return ti->ShellID;
    }
    // With a shop present its list is final: a tank missing from it gets an empty list, and the
    // catalogue is not asked.
    return {};
  }
  if (const TankItem* t = TankManager::Tank->Find(tank)) return t->ShellID;
  return {};
}
}  // namespace

// Covers the authored layout values only. The selection, the click names and the press state are
// run-time data and stay out.
void LevelManager::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("item", item);
  v("SelectedLevelCursor", SelectedLevelCursor);
  v("templateLevelItem", templateLevelItem);
  v("parentLevelItems", parentLevelItems);
  v("firstX", firstX);
  v("spacing", spacing);
  v("waveHeight", waveHeight);
  v("roadY", roadY);
  v("contentMargin", contentMargin);
  v("roadDots", roadDots);
  v("templateRoadDot", templateRoadDot);
}

void LevelManager::Awake() {
  Instance = this;
  // Runs in Awake so that Init, called from Start, already finds the buttons. A hand-authored list
  // takes precedence and levels.json is then not read.
  if (item.empty() && templateLevelItem) BuildFromLevelList();
}

void LevelManager::Start() { Init(); }

void LevelManager::BuildFromLevelList() {
  nlohmann::json doc;
  std::string error;
  if (!bv::ContentLibrary::ReadJson("levels.json", doc, error)) {
    BV_LOG(Error, "levels", error);
    return;
  }
  const auto list = doc.find("item");
  if (list == doc.end() || !list->is_array()) {
    BV_LOG(Error, "levels", "levels.json: field 'item' must be a list of levels");
    return;
  }
  bv::Transform* parent = parentLevelItems ? parentLevelItems->transform() : transform();
  std::vector<bv::Vector2> road;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    const std::string at = "levels.json: item[" + std::to_string(i) + "]";
    // Name is the one required field, because it is both the save-key prefix and the battle
    // scene's name. The optional fields below only log a wrong type and keep their defaults.
    if (!entry.is_object() || !entry.contains("Name") || !entry["Name"].is_string()) {
      BV_LOG(Error, "levels", at << ".Name: expected the level's name; level skipped");
      continue;
    }
    LevelItem level;
    level.Name = entry["Name"].get<std::string>();
    if (auto open = entry.find("enableLevel"); open != entry.end()) {
      if (open->is_boolean()) {
        level.enableLevel = open->get<bool>();
      } else {
        BV_LOG(Error, "levels", at << ".enableLevel: expected true or false; read as false");
      }
    }
    if (auto max = entry.find("maxScore"); max != entry.end()) {
      if (max->is_number()) {
        level.maxScore = max->get<float>();
      } else {
        BV_LOG(Error, "levels", at << ".maxScore: expected a number; read as 0");
      }
    }
    // Counts the placed points, not the JSON index, so a skipped entry leaves no gap in the road
    // or the numbering. With the default layout the second level has fi = 1, giving x = 260 + 300
    // = 560 and y = -20 + 170 * sin(0.95), about 118.
    const float fi = static_cast<float>(road.size());
    const bv::Vector2 at2{firstX + fi * spacing, roadY + waveHeight * std::sin(fi * 0.95f)};
    road.push_back(at2);
    level.item = bv::Instantiate(templateLevelItem, parent);
    if (!level.item) continue;
    level.item->name = level.Name;
    if (auto* rt = level.item->GetComponent<bv::RectTransform>()) {
      // Both anchors sit at the middle of the content's left edge, so x is measured from that edge
      // and stays valid when the content is widened below.
      rt->SetAnchors({0, 0.5f}, {0, 0.5f});
      rt->SetAnchoredPosition(at2);
    }
    if (auto* looks = level.item->GetComponent<LevelItemController>()) {
      // The point was pushed above, so the size is already the one-based level number.
      if (looks->NumberText) looks->NumberText->text = std::to_string(road.size());
      Show(looks->ComingSoon, !BattleExists(level.Name));
    }
    // The move empties level, so everything that reads its name or item has to come before this.
    item.push_back(std::move(level));
  }
  DrawRoad(road);
  if (parentLevelItems && !road.empty()) {
    // The content ends one margin past the last button: with two default levels, 560 + 260 = 820.
    parentLevelItems->SetSizeWithCurrentAnchors(bv::RectTransform::Axis::Horizontal,
                                                road.back().x + contentMargin);
  }
}

// The road is drawn under the buttons: its dots come first among the content's children.
void LevelManager::DrawRoad(const std::vector<bv::Vector2>& points) {
  if (!templateRoadDot) return;
  bv::Transform* parent = parentLevelItems ? parentLevelItems->transform() : transform();
  int index = 0;
  // Written as i + 1 < size because size() - 1 would wrap around on an empty list. One point gives
  // no segment and so no dots.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    for (int d = 1; d <= roadDots; ++d) {
      // Dividing by roadDots + 1 keeps dots off the buttons themselves: six dots sit at 1/7 to 6/7
      // of the way.
      const float t = static_cast<float>(d) / static_cast<float>(roadDots + 1);
      bv::GameObject* dot = bv::Instantiate(templateRoadDot, parent);
      if (!dot) return;
      // The running index puts the dots at the front in road order and pushes the existing buttons
      // behind them in the child list.
      dot->transform()->SetSiblingIndex(index++);
      if (auto* rt = dot->GetComponent<bv::RectTransform>()) {
        rt->SetAnchors({0, 0.5f}, {0, 0.5f});
        rt->SetAnchoredPosition(points[i] + (points[i + 1] - points[i]) * t);
      }
    }
  }
}

bool LevelManager::BattleExists(const std::string& name) {
  return !name.empty() && bv::SceneManager::SceneExists(name);
}

void LevelManager::Init() {
  Store::Init();
  bv::Canvas::ForceUpdateCanvases();
  for (LevelItem& level : item) {
    // An authored true is written before the stored value is read back, so it opens the level. An
    // authored false writes nothing, so a level already unlocked in the store stays open.
    if (level.enableLevel) Store::SetBool(level.Name + "_enableLevel", true);
    // Only seeds a missing key; a stored maximum is kept. The star ranking below uses the item's
    // own maxScore, not the stored one.
    if (!Store::HasKey(level.Name + "_maxScore"))
      Store::SetFloat(level.Name + "_maxScore", level.maxScore);
    // The battle writes the best score as an integer.
    level.bestScore = static_cast<float>(Store::GetInt(level.Name + "_bestScore"));
    level.enableLevel = Store::GetBool(level.Name + "_enableLevel");
    level.levelComplete = Store::GetBool(level.Name + "_levelComplete");
    if (!level.item) continue;
    auto* looks = level.item->GetComponent<LevelItemController>();
    if (!looks) continue;
    Show(looks->Lock, !level.enableLevel);
    if (level.levelComplete) {
      GetStarsRank(level.item.Get(), level.maxScore, level.bestScore);
    } else {
      Show(looks->FirstBlock, true);
      Show(looks->LevelComplete, false);
    }
    // Only open, uncompleted levels get past this point. Each one overwrites the selection, so the
    // last in list order wins: with level 1 complete and levels 2 and 3 open, the cursor lands on
    // 3.
    if (level.levelComplete || !level.enableLevel) {
      Show(looks->NextLevel, false);
      Show(looks->NumberLevel, true);
      continue;
    }
    Show(looks->NextLevel, true);
    Show(looks->NumberLevel, false);
    EndSelectedLevel = level.item;
    if (SelectedLevelCursor) {
      bv::Vector3 p = level.item->transform()->localPosition();
      SelectedLevelCursor->transform()->SetLocalPosition({p.x, p.y + 20, 0});
    }
    if (ScrollToSelected::Instance) {
      if (auto* rt = level.item->GetComponent<bv::RectTransform>())
        ScrollToSelected::Instance->ChangePosition(rt);
    }
  }
}

// Ranks a score against maxScore. For a maximum of 1000, up to 250 leaves every star dark and
// returns before the parts are switched; above 250 and below 500 lights the first star, 500 to
// 1200 lights the second and third, and more than 1200 lights all three.
void LevelManager::GetStarsRank(bv::GameObject* levelItem, float maxScore, float bestScore) {
  auto* looks = levelItem ? levelItem->GetComponent<LevelItemController>() : nullptr;
  if (!looks) return;
  for (auto& star : looks->Stars)
    if (star) star->color = kStarDark;
  auto light = [&](size_t i) {
    // The bounds check lets a button carry fewer than three stars.
    if (i < looks->Stars.size() && looks->Stars[i]) looks->Stars[i]->color = kStarLit;
  };
  if (bestScore <= maxScore * 0.25f) return;
  if (bestScore > maxScore + 200) {
    light(0);
    light(1);
    light(2);
  } else if (bestScore >= maxScore * 0.5f) {
    light(1);
    light(2);
  } else {
    light(0);
  }
  Show(looks->FirstBlock, false);
  Show(looks->LevelComplete, true);
}

void LevelManager::Update() { RaycastWorldUI(); }

// Only the front hit counts, so anything drawn over a button blocks the tap. A hit part without
// LevelNavigationToParent reads as no button.
bv::GameObject* LevelManager::ButtonUnder(bv::Vector2 screen) const {
  std::vector<bv::RaycastResult> hits = bv::EventSystem::RaycastAll(screen);
  if (hits.empty() || !hits.front().gameObject) return nullptr;
  auto* nav = hits.front().gameObject->GetComponent<LevelNavigationToParent>();
  return nav ? nav->parent.Get() : nullptr;
}

// Matches by object, not by name. The returned pointer points into item, so it must not be kept
// across a change to that list.
LevelItem* LevelManager::Find(bv::GameObject* button) {
  if (!button) return nullptr;
  for (LevelItem& level : item)
    if (level.item.Get() == button) return &level;
  return nullptr;
}

void LevelManager::RaycastWorldUI() {
  // Once a battle is on its way every tap is late: the first one wins.
  if (battleRequested_) return;
  const bv::Vector3 pointer = bv::Input::mousePosition();
  const bv::Vector2 at{pointer.x, pointer.y};
  if (bv::Input::GetMouseButtonDown(0)) {
    // Every press starts afresh, so a press that hit nothing cannot pair with a later one.
    bv::GameObject* down = ButtonUnder(at);
    clickDown = down ? down->name : std::string();
    pressPosition_ = at;
    dragged_ = false;
  }
  // A finger that wandered off dragged the map, even if it came back: that was a scroll.
  const float threshold =
      bv::EventSystem::dragThreshold * static_cast<float>(bv::Screen::height()) / 1080.0f;
  if (bv::Input::GetMouseButton(0) && (at - pressPosition_).magnitude() > threshold)
    dragged_ = true;
  if (!bv::Input::GetMouseButtonUp(0)) return;
  // Copied out first because both names are cleared before the checks; a rejected release then
  // leaves no old name behind.
  const std::string down = clickDown;
  clickDown.clear();
  clickUp.clear();
  // The distance is tested again here so that movement first seen on the release frame also counts
  // as a drag.
  if (dragged_ || (at - pressPosition_).magnitude() > threshold) return;
  bv::GameObject* button = ButtonUnder(at);
  if (!button) return;
  clickUp = button->name;
  LevelItem* level = Find(button);
  if (!level || down != clickUp) return;

  // A locked level, or one without a battle scene, only shakes; the current selection is left
  // alone.
  if (!level->enableLevel || !BattleExists(level->Name)) {
    Shake(button);
    return;
  }
  PointSharedRecordsAtEquippedTank();
  // A tap on the selected level loads it at once. Any other open level becomes the selection first
  // and loads when the cursor arrives.
  if (EndSelectedLevel.Get() == button) {
    LoadLevel(button);
    return;
  }
  if (EndSelectedLevel) {
    // Brings back the number of the level being left. The new level's number is hidden only when
    // the cursor reaches it.
    if (auto* old = EndSelectedLevel->GetComponent<LevelItemController>())
      Show(old->NumberLevel, true);
  }
  EndSelectedLevel = button;
  MoveCursorTo(button);
}

void LevelManager::Shake(bv::GameObject* button) {
  bv::Transform* t = button->transform();
  bv::Tween::KillTweensOf(t);
  // A killed tween can leave the button part-way shrunk, so the scale is reset before the new
  // shake takes it as its starting value.
  t->SetLocalScale({1, 1, 1});
  bv::Ref<bv::GameObject> ref = button;
  bv::Tween::Scale(t, 0.9f, 0.1f).SetLoops(2, bv::LoopType::Yoyo).SetLink(this).OnComplete([ref] {
    if (ref) ref->transform()->SetLocalScale({1, 1, 1});
  });
}

void LevelManager::MoveCursorTo(bv::GameObject* button) {
  if (!SelectedLevelCursor) {
    LoadLevel(button);
    return;
  }
  bv::Transform* cursor = SelectedLevelCursor->transform();
  // A newer tap takes over: the older move is killed before it can load its level.
  bv::Tween::KillTweensOf(cursor);
  const bv::Vector3 p = button->transform()->localPosition();
  // The callback runs later, so it holds references it can test instead of raw pointers to objects
  // that may be gone by then.
  bv::Ref<LevelManager> self = this;
  bv::Ref<bv::GameObject> target = button;
  // Only the horizontal move carries the callback, so one cursor trip asks for the level once. The
  // vertical move below just runs alongside it.
  bv::Tween::MoveLocalX(cursor, p.x, 1).SetLink(this).OnComplete([self, target] {
    if (!self || !target) return;
    if (auto* looks = target->GetComponent<LevelItemController>()) Show(looks->NumberLevel, false);
    self->LoadLevel(target.Get());
  });
  // The offset of 20 matches the one Init uses when it first places the cursor.
  bv::Tween::MoveLocalY(cursor, p.y + 20, 1).SetEase(bv::Ease::InOutQuint).SetLink(this);
}

// Called on an accepted tap and again in StartBattle. It ends in either SetTI or ResetTI once a
// TanksManagers exists, so an entry set for a previously equipped tank does not linger.
void LevelManager::PointSharedRecordsAtEquippedTank() {
  TanksManagers* tanks = TanksManagers::Instance.Get();
  if (!tanks) return;
  const int id = tanks->GetEqipedTankId();
  tanks->GetCharacteristicksTank(id);
  tanks->GetCharacteristicksTank();
  if (ShopManager::Instance) {
    for (auto& entry : ShopManager::Instance->Items) {
      TanksItem* ti = entry ? entry->GetComponent<TanksItem>() : nullptr;
      if (ti && ti->ID == id) {
        TanksManagers::SetTI(*ti);
        return;
      }
    }
  }
  // No shop entry: the battle follows the stored equipped tank.
  TanksManagers::ResetTI();
}

// A shell counts only if its caliber equals the equipped tank's and its ID is in that tank's list.
// Stock is kept per shell and tank, so two fitting types holding 10 and 7 give 17.
int LevelManager::UsableShellCount() {
  TanksManagers* tanks = TanksManagers::Instance.Get();
  if (!tanks) return 0;
  const int tank = tanks->GetEqipedTankId();
  const int caliber = tanks->GetCharacteristicksTank(tank).caliber;
  const std::vector<int> ids = EquippedShellIds(tank);
  int sum = 0;
  for (const ShellItem& shell : TankManager::Shell->ShellsList) {
    if (shell.Caliber != caliber) continue;
    for (int id : ids) {
      if (id == shell.ID) sum += Store::GetInt(AmmunationController::CountKey(shell.ID, tank));
    }
  }
  return sum;
}

// The free stock must be granted before counting, as the sum decides the route: 16 or more starts
// the battle, 1 to 15 opens the warning with isZeroShell false, and 0 or less opens it with true.
void LevelManager::LoadLevel(bv::GameObject* obj) {
  if (battleRequested_) return;
  // A first battle never starts empty-handed: the one-time free stock comes first.
  if (!Store::HasKey(FirstFreeShell::kKey)) FirstFreeShell::GrantForEquippedTank();
  const int sum = UsableShellCount();
  if (sum >= 16) {
    LevelItem* level = Find(obj);
    if (level && level->enableLevel && !level->Name.empty()) StartBattle(level->Name);
    return;
  }
  if (AttentionShellCount::Instance)
    AttentionShellCount::Instance->OpenAttentionPanel(obj, sum <= 0);
}

// Starts the level whatever the shell count, but still requires it to be open and named.
void LevelManager::ContinueLoadLevel(bv::GameObject* obj) {
  LevelItem* level = Find(obj);
  if (level && level->enableLevel && !level->Name.empty()) StartBattle(level->Name);
}

void LevelManager::StartBattle(const std::string& name) {
  // Checked before the flag is set, so a name without a scene does not lock the map against later
  // taps.
  if (battleRequested_ || !BattleExists(name)) return;
  // The garage may have been visited since the tap: the battle reads the equipped tank.
  PointSharedRecordsAtEquippedTank();
  battleRequested_ = true;
  if (SceneController::Instance) SceneController::Instance->GoToScene(name);
}
