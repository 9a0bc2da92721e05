#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Behaviour.h"

// Reports a handful of gameplay events to the installed analytics sink. The events of this
// run are also kept in Logged().
class Analytics : public bv::Behaviour {
 public:
  struct Event {
    std::string name;
    std::vector<std::pair<std::string, std::string>> parameters;
  };

  // The predefined names of the sink.
  static constexpr const char* kAppOpen = "app_open";
  static constexpr const char* kLevelStart = "level_start";
  static constexpr const char* kLevelParameter = "level_name";
  static constexpr const char* kItemIdParameter = "item_id";

  static inline bv::Ref<Analytics> Instance;

  void OpenApp();
  void LevelLoad(const std::string& nameLevel);
  void ShowInter();
  void RewardShow();

  void Awake() override;

  // The latest kEventsKept events of this run, oldest first.
  static constexpr size_t kEventsKept = 256;
  static const std::vector<Event>& Logged();
  // The level-start events logged so far, by level name.
  static std::vector<std::string> LevelStarts();
  static void ClearLogged();

 private:
  static void Log(Event event);
};
