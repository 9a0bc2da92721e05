#pragma once
#include <vector>

#include "platform/engine/Behaviour.h"

namespace bv {
class Graphic;
class Text;
}  // namespace bv

// The looks of one level button; the map shows and hides the parts by the level's state.
class LevelItemController : public bv::Behaviour {
 public:
  bv::Ref<bv::GameObject> FirstBlock;
  bv::Ref<bv::GameObject> LevelComplete;
  bv::Ref<bv::GameObject> NextLevel;
  bv::Ref<bv::GameObject> NumberLevel;
  // Star A, star B, star C.
  std::vector<bv::Ref<bv::Graphic>> Stars;
  // A padlock over a level that is not open yet.
  bv::Ref<bv::GameObject> Lock;
  // Over a level whose battle is not built yet.
  bv::Ref<bv::GameObject> ComingSoon;
  // The label inside NumberLevel, given the level's number.
  bv::Ref<bv::Text> NumberText;

  void Fields(bv::FieldVisitor& v) override;
};
