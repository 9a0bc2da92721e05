#pragma once
#include <functional>
#include <memory>
#include <string>

namespace bv {

class Scene;

// A scene load in progress: progress runs from 0 to 0.9 while the scene is read, then the
// scene replaces the active one and the operation is done.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  const std::string& sceneName() const { return scene_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  int stage_ = 0;
  double startedAt_ = 0;
};

// Loads scenes by name through the installed builder (the content loader). A load replaces
// the active scene at the end of the frame: its objects get their disable and destroy
// hooks, then the new scene's objects are created and the scene-loaded handlers run.
class SceneManager {
 public:
  static constexpr double kMinLoadSeconds = 0.4;
  // Builds the named scene's objects into scene; false with a message when it cannot.
  using Builder = std::function<bool(const std::string& name, Scene& scene, std::string& error)>;
  using Exists = std::function<bool(const std::string& name)>;
  using LoadedHandler = std::function<void(Scene&)>;

  static void SetBuilder(Builder builder, Exists exists);
  static bool SceneExists(const std::string& name);

  // Outside a frame the load happens at once; inside one it happens at the frame's end.
  // False (with a log line) for an unknown scene.
  static bool LoadScene(const std::string& name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

  static std::string GetActiveSceneName();
  static Scene& GetActiveScene();
  static bool IsLoaded(const std::string& name);

  static int AddSceneLoaded(LoadedHandler handler);
  static void RemoveSceneLoaded(int token);

  // The last load failure ("" when the last load worked).
  static const std::string& LastError();

  // Engine use.
  static void ProcessPendingLoads();
  static void ResetState();
};

}  // namespace bv
