#pragma once
#include <memory>
#include <string>
#include <vector>

#include "catalogue/TankManager.h"
#include "catalogue/TanksManagers.h"
#include "core/Data_LoaderController.h"
#include "core/EventManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/prefs/MemoryPrefs.h"
#include "support/EngineFixture.h"

namespace catalogue_test {

// A clean world, an empty save store and no catalogue, with the log captured.
class CatalogueFixture : public bv::test::EngineFixture {
 protected:
  struct Line {
    bv::LogLevel level;
    std::string category;
    std::string text;
  };

  void SetUp() override {
    EngineFixture::SetUp();
    previousPrefs = bv::PrefsStore::Install(&prefs);
    previousSink = bv::Log::SetSink(
        [this](bv::LogLevel level, const std::string& category, const std::string& text) {
          lines.push_back({level, category, text});
        });
    Data_LoaderController::Reset();
    EventManager::Reset();
    TankManager::Reset();
    TanksManagers::ResetTI();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    bv::Prefab::ClearRegistered();
    TanksManagers::ResetTI();
    TankManager::Reset();
    EventManager::Reset();
    Data_LoaderController::Reset();
    bv::Log::SetSink(previousSink);
    bv::PrefsStore::Install(previousPrefs);
  }

  // Lines of that level and category, in the order they were written.
  std::vector<std::string> Logged(bv::LogLevel level, const std::string& category) const {
    std::vector<std::string> out;
    for (const Line& l : lines) {
      if (l.level == level && l.category == category) out.push_back(l.text);
    }
    return out;
  }

  // Makes `db` the working copy, as if a loader had read it.
  static void UseCatalogue(TanksDb db) {
    TankManager::Tank = std::make_shared<TanksDb>(std::move(db));
  }

  // A started service (its first frame has run).
  TanksManagers* StartService() {
    auto* service = bv::GameObject::Create("Services")->AddComponent<TanksManagers>();
    Frames(1);
    return service;
  }

  bv::MemoryPrefs prefs;
  std::vector<Line> lines;

 private:
  bv::PrefsStore* previousPrefs = nullptr;
  bv::Log::Sink previousSink;
};

}  // namespace catalogue_test
