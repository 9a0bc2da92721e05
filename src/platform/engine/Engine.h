#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Routine.h"

namespace bv {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;

// The frame loop and the lifecycle rules behind the hooks. One per process.
class Engine {
 public:
  static void AddSystem(EngineSystem* system);
  static void RemoveSystem(EngineSystem* system);

  // Runs one frame of realDeltaSeconds (game time advances by that times the time scale).
  static void Frame(float realDeltaSeconds);
  static bool InFrame();

  // Destroys every object and scene, forgets routines and scheduled calls, resets time.
  static void Reset();

  // Destruction is deferred to the end of the frame; repeated requests do nothing more.
  static void Destroy(GameObject* object, float delay = 0);
  static void Destroy(Component* component, float delay = 0);
  static void DestroyImmediate(GameObject* object);
  static void DontDestroyOnLoad(GameObject* object);

  static Scene& ActiveScene();
  static Scene& PersistentScene();

  // Window events, forwarded to every active behaviour.
  static void SendApplicationFocus(bool focused);
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();
  static void Quit();
  static bool QuitRequested();

  // --- engine internals used by the scene objects, the loader and the scene manager ---
  static void ActivateTree(GameObject* root);  // first creation pass of a loaded tree
  static void PropagateActive(GameObject* root);
  static void OnBehaviourEnabledChanged(Behaviour* b);
  static void AwakeAndEnable(Behaviour* b);
  static RoutineId StartRoutine(Behaviour* owner, Routine routine);
  static void StopRoutine(RoutineId id);
  static void StopRoutines(const Behaviour* owner);
  static void AddInvoke(Behaviour* owner, const std::string& method, float delay, float rate);
  static void CancelInvokes(const Behaviour* owner, const std::string* method);
  static bool HasInvoke(const Behaviour* owner, const std::string& method);
  static void ReplaceActiveScene(std::unique_ptr<Scene> scene);
  static void UnloadScene(Scene& scene);
  static std::vector<Scene*> LoadedScenes();

 private:
  struct Detail;
};

// Shorthands used across the game.
inline void Destroy(GameObject* o, float delay = 0) { Engine::Destroy(o, delay); }
inline void Destroy(Component* c, float delay = 0) { Engine::Destroy(c, delay); }
inline void DontDestroyOnLoad(GameObject* o) { Engine::DontDestroyOnLoad(o); }

}  // namespace bv
