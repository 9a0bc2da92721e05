#pragma once
#include <string>
#include <vector>

#include "levels/LevelItem.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"

namespace bv {
class RectTransform;
}

// The level map: one button per level, the cursor over the level to play, taps that start a
// battle, and the shell check before it.
class LevelManager : public bv::Behaviour {
 public:
  static inline bv::Ref<LevelManager> Instance;

  std::vector<LevelItem> item;
  bv::Ref<bv::GameObject> SelectedLevelCursor;
  bv::Ref<bv::GameObject> EndSelectedLevel;
  std::string clickDown;
  std::string clickUp;

  // When `item` is left empty the buttons are made from this template, one per entry of
  // levels.json, along a winding road across the map's content.
  bv::Prefab templateLevelItem;
  bv::Ref<bv::RectTransform> parentLevelItems;
  float firstX = 260;
  float spacing = 300;
  float waveHeight = 170;
  float roadY = -20;
  float contentMargin = 260;
  // The road between two buttons: this many dots made from the template.
  int roadDots = 6;
  bv::Prefab templateRoadDot;

  void Init();
  void GetStarsRank(bv::GameObject* levelItem, float maxScore, float bestScore);
  void RaycastWorldUI();
  void LoadLevel(bv::GameObject* obj);
  void ContinueLoadLevel(bv::GameObject* obj);

  // The stored count of every shell type the equipped tank can fire.
  static int UsableShellCount();
  // True once a battle was asked for; taps are ignored from then on.
  bool battleRequested() const { return battleRequested_; }

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void BuildFromLevelList();
  void DrawRoad(const std::vector<bv::Vector2>& points);
  LevelItem* Find(bv::GameObject* button);
  bv::GameObject* ButtonUnder(bv::Vector2 screen) const;
  void PointSharedRecordsAtEquippedTank();
  void Shake(bv::GameObject* button);
  void MoveCursorTo(bv::GameObject* button);
  void StartBattle(const std::string& name);
  static bool BattleExists(const std::string& name);

  bv::Vector2 pressPosition_;
  bool dragged_ = false;
  bool battleRequested_ = false;
};
