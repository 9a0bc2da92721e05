#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/Data_LoaderController.h"
#include "core/EventManager.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectSerializer.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/FilePrefs.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/Analytics.h"
#include "services/Interstitial.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace bv::test {

// A fresh game per test: empty engine, empty save store on memory preferences, no event
// handlers, a recording audio kit, the real content, and no analytics or advert records.
// Scenes added with AddScene win over the game's scene files of the same name.
class GameFixture : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    previousPrefs = PrefsStore::Install(&prefs);
    Data_LoaderController::Reset();
    Data_LoaderController::Init();
    EventManager::Reset();
    Analytics::ClearLogged();
    Interstitial::ClearRequests();
    NewAudioKit();
    ContentLibrary::Install();
    SceneManager::SetBuilder([this](const std::string& name, Scene& scene,
                                    std::string& error) { return Build(name, scene, error); },
                             [this](const std::string& name) {
                               return !hidden.count(name) &&
                                      (scenes.count(name) || ContentLibrary::SceneExists(name));
                             });
    loadedToken = SceneManager::AddSceneLoaded([this](Scene& s) { loaded.push_back(s.name()); });
  }

  void TearDown() override {
    savedFile.reset();
    SceneManager::RemoveSceneLoaded(loadedToken);
    Input::ResetState();
    EngineFixture::TearDown();
    Prefab::ClearRegistered();
    ContentLibrary::Install();
    AudioKit::Install(nullptr);
    EventManager::Reset();
    Data_LoaderController::Reset();
    PrefsStore::Install(previousPrefs);
  }

  // The clips the audio kit knows; none unless a test needs to hear one.
  virtual ClipLibrary Clips() const { return {}; }

  // From now on the save lives in a real preferences file in a fresh folder, as in the
  // program; the store starts empty, as on a first start.
  void UseSaveFile() {
    if (!saveDir) saveDir = std::make_unique<TempDir>();
    savedFile = std::make_unique<FilePrefs>(saveDir->path());
    PrefsStore::Install(savedFile.get());
    Data_LoaderController::Reset();
    Data_LoaderController::Init();
  }

  // Quits and starts the program again on the same save folder: the file is written as at
  // exit, and everything the last run held in memory (scenes, kept services, handlers, the
  // audio kit's switches, the store) is gone; the save is read back from the file.
  void Restart() {
    ASSERT_TRUE(savedFile) << "UseSaveFile first";
    Input::ResetState();
    Engine::Reset();
    EventManager::Reset();
    savedFile.reset();
    NewAudioKit();
    UseSaveFile();
    loaded.clear();
  }

  void AddScene(const std::string& name, nlohmann::json objects) {
    scenes[name] = std::move(objects);
  }
  // As if the game had no scene of that name (yet).
  void HideScene(const std::string& name) { hidden.insert(name); }

  // A scene that carries the services, as every game scene does, plus the given objects.
  void AddSceneWithServices(const std::string& name,
                            nlohmann::json objects = nlohmann::json::array()) {
    objects.insert(objects.begin(), nlohmann::json{{"template", "services/Services"}});
    AddScene(name, std::move(objects));
  }

  // Builds one object tree in the active scene and runs its creation hooks.
  static GameObject* Spawn(const nlohmann::json& object) {
    std::string error;
    GameObject* go = ObjectSerializer::Build(object, Engine::ActiveScene(), nullptr, "test", error);
    EXPECT_NE(go, nullptr) << error;
    if (go) Engine::ActivateTree(go);
    return go;
  }

  // A finger down and up on the middle of the named object, a frame each, as a player taps.
  static void Tap(const std::string& objectName) {
    GameObject* target = GameObject::Find(objectName);
    ASSERT_NE(target, nullptr) << objectName;
    Tap(target);
  }
  static void Tap(GameObject* target) {
    ASSERT_NE(target, nullptr);
    Canvas::ForceUpdateCanvases();
    Vector2 at = target->GetComponent<RectTransform>()->ScreenCentre();
    Input::InjectTouch(1, at, TouchPhase::Began);
    Engine::Frame(1.0f / 60.0f);
    Input::InjectTouch(1, at, TouchPhase::Ended);
    Engine::Frame(1.0f / 60.0f);
  }

  RecordingAudioBackend& Backend() { return static_cast<RecordingAudioBackend&>(kit->Backend()); }

  // Every scene object named so, in every loaded scene (the kept objects included).
  static std::vector<GameObject*> FindAll(const std::string& name) {
    std::vector<GameObject*> out;
    for (Scene* scene : Engine::LoadedScenes())
      for (auto& o : scene->objects())
        if (o->name == name) out.push_back(o.get());
    return out;
  }

  // Runs frames until the scene is active, or gives up after a generous count.
  static bool FramesUntilScene(const std::string& name, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (SceneManager::GetActiveSceneName() == name) return true;
      Engine::Frame(1.0f / 60.0f);
    }
    return SceneManager::GetActiveSceneName() == name;
  }

  MemoryPrefs prefs;
  std::unique_ptr<AudioKit> kit;
  std::unique_ptr<TempDir> saveDir;      // with UseSaveFile
  std::unique_ptr<FilePrefs> savedFile;  // written into saveDir
  std::vector<std::string> loaded;       // every scene load, in order

 private:
  void NewAudioKit() {
    AudioKit::Install(nullptr);
    kit = std::make_unique<AudioKit>(std::make_unique<RecordingAudioBackend>(), Clips());
    AudioKit::Install(kit.get());
  }

  bool Build(const std::string& name, Scene& scene, std::string& error) {
    nlohmann::json objects;
    if (auto it = scenes.find(name); it != scenes.end()) {
      objects = it->second;
    } else {
      nlohmann::json file;
      if (!ContentLibrary::ReadJson("scenes/" + name + ".json", file, error)) return false;
      objects = file["objects"];
    }
    for (const auto& object : objects)
      if (!ObjectSerializer::Build(object, scene, nullptr, name, error)) return false;
    return true;
  }

  std::map<std::string, nlohmann::json> scenes;
  std::set<std::string> hidden;
  PrefsStore* previousPrefs = nullptr;
  int loadedToken = 0;
};

}  // namespace bv::test
