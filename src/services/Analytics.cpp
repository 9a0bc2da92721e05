#include "services/Analytics.h"

#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/sdk/AnalyticsSink.h"

BV_COMPONENT(Analytics);

namespace {
std::vector<Analytics::Event>& Events() {
  static std::vector<Analytics::Event> events;
  return events;
}

// Without the equipped-tank service (a lone test object) the stored selection says the same.
int EquippedTankId() {
  return TanksManagers::Instance ? TanksManagers::Instance->GetEqipedTankId()
                                 : Data_LoaderController::GetInt("SelectedTank");
}
}  // namespace

void Analytics::Awake() {
  if (Instance && Instance != this) {
    bv::Destroy(gameObject());
  } else {
    Instance = this;
  }
  // A second copy still counts its app-open before it goes.
  OpenApp();
}

void Analytics::OpenApp() { Log({kAppOpen, {}}); }

void Analytics::LevelLoad(const std::string& nameLevel) {
  Log({kLevelStart,
       {{kLevelParameter, nameLevel},
        {kItemIdParameter, "idTank" + std::to_string(EquippedTankId())}}});
}

void Analytics::ShowInter() {
  Log({"Inter", {{"ShowInter", bv::SceneManager::GetActiveSceneName()}}});
}

void Analytics::RewardShow() {
  Log({"Reward", {{"RewardShow", bv::SceneManager::GetActiveSceneName()}}});
}

void Analytics::Log(Event event) {
  BV_LOG(Debug, "analytics", event.name);
  if (bv::AnalyticsSink* sink = bv::AnalyticsSink::Current())
    sink->LogEvent(event.name, event.parameters);
  // The file keeps the whole history; memory keeps only the latest events of a long session.
  std::vector<Event>& events = Events();
  if (events.size() >= kEventsKept) events.erase(events.begin());
  events.push_back(std::move(event));
}

const std::vector<Analytics::Event>& Analytics::Logged() { return Events(); }

std::vector<std::string> Analytics::LevelStarts() {
  std::vector<std::string> out;
  for (const Event& e : Events())
    if (e.name == kLevelStart) out.push_back(e.parameters.front().second);
  return out;
}

void Analytics::ClearLogged() { Events().clear(); }
