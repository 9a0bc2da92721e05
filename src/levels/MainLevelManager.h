#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

// The ordered level list: the entry after a level is its next level. Battles and the level
// map each carry one; the latest to start is the Instance.
class MainLevelManager : public bv::Behaviour {
 public:
  static inline bv::Ref<MainLevelManager> Instance;

  // Past the last real level: its next-level button leads back to the map.
  static constexpr const char* kLastLevel = "Level1-21";

  std::vector<std::string> scenes;

  // The entry after `level`, first match from the start; none when it is absent or last.
  std::optional<std::string> NextLevel(const std::string& level) const;
  bool Contains(const std::string& level) const;

  // The "scenes" list of the authored levels.json; empty (with a log line) when unreadable.
  static std::vector<std::string> LoadAuthoredList();

  void Fields(bv::FieldVisitor& v) override;
  void Awake() override;
};
