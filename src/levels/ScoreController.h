#pragma once
#include <string>

#include "platform/engine/Behaviour.h"

namespace bv {
class Text;
}

// The battle's score, its on-screen counter, and the level's best score in the store.
class ScoreController : public bv::Behaviour {
 public:
  static inline bv::Ref<ScoreController> Instance;

  bv::Ref<bv::Text> Score;
  int scores = 0;
  int bestScore = 0;
  float maxScore = 0;

  void AddScore(int sc);
  // A tie counts as a new best and is written back.
  bool isBestScore();
  int GetScore() const { return scores; }
  int GetBestScore() const { return bestScore; }
  float GetMaxScore() const { return maxScore; }

  // The level these keys belong to: the battle scene's name.
  static std::string LevelName();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
};
