/*
 * Counts points for the active scene, shows them in a text when one is set, and stores the best
 * under a key made from the scene name. Awake publishes the instance and Start loads the stored
 * values. The best-score check relies on that load, because it compares with the cached value, not
 * the store.
 */
#include "levels/ScoreController.h"

#include "core/Data_LoaderController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"

BV_COMPONENT(ScoreController);

void ScoreController::Fields(bv::FieldVisitor& v) {
  Behaviour::Fields(v);
  v("Score", Score);
}

void ScoreController::Awake() { Instance = this; }

void ScoreController::Start() {
  const std::string level = LevelName();
  bestScore = Data_LoaderController::GetInt(level + "_bestScore");
  maxScore = Data_LoaderController::GetFloat(level + "_maxScore");
  if (Score) Score->text = std::to_string(scores);
}

std::string ScoreController::LevelName() { return bv::SceneManager::GetActiveSceneName(); }

void ScoreController::AddScore(int sc) {
  BV_LOG(Debug, "score", "AddScore " << sc);
  scores += sc;
  if (Score) Score->text = std::to_string(scores);
}

bool ScoreController::isBestScore() {
  // With a best of 300, a score of 299 returns here and writes nothing.
  if (scores < bestScore) return false;
  Data_LoaderController::SetInt(LevelName() + "_bestScore", scores);
  bestScore = scores;
  return true;
}
