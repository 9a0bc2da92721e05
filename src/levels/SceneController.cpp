#include "levels/SceneController.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/Animator.h"
#include "services/Analytics.h"
#include "services/Interstitial.h"

BV_COMPONENT(SceneController);

namespace {
bool IsLevelScene(const std::string& name) {
  return name != "Maps" && name != "LoadScene" && name != "MainScene";
}
}  // namespace

bv::GameObject* SceneController::KeptObject() const {
  bv::Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : gameObject();
}

void SceneController::Awake() {
  if (Instance && Instance != this) {
    // Every scene file carries the services so that it can be started on its own. Loaded
    // later in a run, its copy goes at once, before any of its services wakes up and
    // registers, subscribes or logs a second time.
    bv::GameObject* copy = KeptObject();
    copy->SetActive(false);
    bv::Destroy(copy);
    return;
  }
  Instance = this;
  HoldBackRestOfScene();
  bv::DontDestroyOnLoad(KeptObject());
}

// Some services register on their first frame, and a battle's objects read them as they
// are created. The objects built after the services wait one frame, so a scene started
// straight from the command line finds its services ready.
void SceneController::HoldBackRestOfScene() {
  bv::GameObject* kept = KeptObject()->transform()->root()->gameObject();
  bv::Scene* scene = kept->scene();
  if (!scene) return;
  std::vector<bv::GameObject*> roots = scene->GetRootGameObjects();
  auto self = std::find(roots.begin(), roots.end(), kept);
  if (self == roots.end()) return;
  for (auto it = self + 1; it != roots.end(); ++it) {
    if (!(*it)->activeSelf()) continue;
    (*it)->SetActive(false);
    heldBack.push_back(*it);
  }
  if (!heldBack.empty()) StartCoroutine(ReleaseHeldBack());
}

bv::Routine SceneController::ReleaseHeldBack() {
  co_await bv::NextFrame();
  std::vector<bv::Ref<bv::GameObject>> release;
  release.swap(heldBack);
  for (auto& go : release)
    if (go) go->SetActive(true);
}

void SceneController::OnEnable() {
  bv::Ref<SceneController> self = this;
  sceneLoadedToken = bv::SceneManager::AddSceneLoaded([self](bv::Scene& scene) {
    if (self) self->OnSceneLoaded(scene);
  });
}

void SceneController::OnDisable() {
  // Its routines end with it.
  loading = false;
  bv::SceneManager::RemoveSceneLoaded(sceneLoadedToken);
  sceneLoadedToken = 0;
}

void SceneController::OnSceneLoaded(bv::Scene& scene) {
  if (scene.name() == "InitScene" || scene.name() == "LoadScene") return;
  Interstitial::ShowInterstitial();
}

bool SceneController::Refuses(const std::string& sceneName) const {
  if (!bv::SceneManager::SceneExists(sceneName)) {
    // Loading it would leave the player on the loading screen for good.
    BV_LOG(Error, "levels", "no scene named '" << sceneName << "'; staying where we are");
    return true;
  }
  if (loading) {
    BV_LOG(Info, "levels", "already loading; '" << sceneName << "' ignored");
    return true;
  }
  return false;
}

void SceneController::GoToScene(const std::string& sceneName) {
  if (Refuses(sceneName)) return;
  StartCoroutine(LoadAsyncScene(sceneName));
}

void SceneController::GoToScene(const std::string& sceneName, float time) {
  StartCoroutine(DelayedLoad(sceneName, time));
}

bv::Routine SceneController::DelayedLoad(std::string sceneName, float time) {
  co_await bv::WaitForSeconds(time);
  GoToScene(sceneName);
}

bv::Routine SceneController::LoadAsyncScene(std::string sceneName) {
  // A second tap in the same frame or during the load would load twice.
  loading = true;
  BV_LOG(Info, "levels", "loading " << sceneName);
  if (IsLevelScene(sceneName) && Analytics::Instance) Analytics::Instance->LevelLoad(sceneName);

  if (bv::SceneManager::GetActiveSceneName() == sceneName) {
    // A restart: straight in, no loading screen.
    bv::SceneManager::LoadScene(sceneName);
    bv::Time::SetTimeScale(1);
    co_await bv::NextFrame();
    loading = false;
    co_return;
  }

  bv::Time::SetTimeScale(1);
  bv::SceneManager::LoadScene("LoadScene");
  while (!bv::SceneManager::IsLoaded("LoadScene")) co_await bv::NextFrame();
  bv::GameObject* slider = bv::GameObject::Find("Slider");
  anim = slider ? slider->GetComponent<bv::Animator>() : nullptr;
  co_await bv::NextFrame();

  auto operation = bv::SceneManager::LoadSceneAsync(sceneName);
  while (!operation->isDone()) {
    // The engine reports at most 0.9 until the scene switches; that is a full bar.
    float progress = std::clamp(operation->progress() / 0.9f, 0.0f, 1.0f);
    if (anim) anim->Play("testSlider", 0, progress);
    co_await bv::NextFrame();
  }
  loading = false;
}
