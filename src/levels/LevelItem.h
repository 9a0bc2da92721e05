#pragma once
#include <string>

#include "platform/engine/FieldVisitor.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

// One level on the map: its name (also its battle scene's name), its button, and its state
// as read from the store when the map starts.
struct LevelItem {
  std::string Name;
  bv::Ref<bv::GameObject> item;
  bool enableLevel = false;
  bool levelComplete = false;
  float maxScore = 0;
  float bestScore = 0;

  void Fields(bv::FieldVisitor& v) {
    v("Name", Name);
    v("item", item);
    v("enableLevel", enableLevel);
    v("levelComplete", levelComplete);
    v("maxScore", maxScore);
    v("bestScore", bestScore);
  }
};
