#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace bv {
class Animator;
class Scene;
}  // namespace bv

// The one scene switcher. It lives for the whole run on the services object, shows the
// loading scene while the next scene loads, reports level starts and asks for an
// interstitial after each load.
class SceneController : public bv::Behaviour {
 public:
  static inline bv::Ref<SceneController> Instance;

  // A name without a scene file, or a request while a load is under way, is refused (logged)
  // and the current scene stays.
  void GoToScene(const std::string& sceneName);
  // Waits the given game seconds first.
  void GoToScene(const std::string& sceneName, float time);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // The loading bar's animation player, found on the loading scene's "Slider" each time.
  bv::Ref<bv::Animator> anim;
  // The loading routine is running.
  bool loading = false;

 private:
  bool Refuses(const std::string& sceneName) const;
  bv::Routine LoadAsyncScene(std::string sceneName);
  bv::Routine DelayedLoad(std::string sceneName, float time);
  bv::Routine ReleaseHeldBack();
  bv::GameObject* KeptObject() const;
  void HoldBackRestOfScene();
  void OnSceneLoaded(bv::Scene& scene);

  std::vector<bv::Ref<bv::GameObject>> heldBack;
  int sceneLoadedToken = 0;
};
