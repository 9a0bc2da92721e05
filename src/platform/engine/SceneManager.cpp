/*
 * Loads scenes by name, at once, at a later ProcessPendingLoads call, or in stages as an
 * AsyncOperation. Unknown names are refused up front; a deferred plain load waits in a single
 * slot, asynchronous ones in a list. Whichever way a load arrives, DoLoad swaps the active scene,
 * seeds the random stream, builds, activates the roots and calls the handlers, in that order.
 */
#include "platform/engine/SceneManager.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace bv {

namespace {
struct State {
  SceneManager::Builder builder;
  SceneManager::Exists exists;
  std::map<int, SceneManager::LoadedHandler> loaded;
  int nextToken = 1;
  std::string pendingSync;
  std::vector<std::shared_ptr<AsyncOperation>> async;
  std::string lastError;
};
State& S() {
  static State s;
  return s;
}

bool DoLoad(const std::string& name) {
  auto& s = S();
  auto scene = std::make_unique<Scene>(name);
  Scene* raw = scene.get();
  Engine::ReplaceActiveScene(std::move(scene));
  // Seeded after the old scene is replaced and before the builder runs, so draws made while
  // building or activating already come from this scene's own sequence.
  Random::SeedForScene(name);
  std::string error;
  if (!s.builder || !s.builder(name, *raw, error)) {
    s.lastError = error.empty() ? "no scene builder for '" + name + "'" : error;
    BV_LOG(Error, "scene", "loading '" << name << "' failed: " << s.lastError);
    // A failed load is not rolled back: the new scene stays active with whatever the builder made,
    // but its roots are not activated and no handler runs.
    raw->SetLoaded(true);
    return false;
  }
  s.lastError.clear();
  raw->SetLoaded(true);
  for (GameObject* root : raw->GetRootGameObjects()) Engine::ActivateTree(root);
  // Handlers run from a copy, in token order, so one may add or remove handlers meanwhile; a
  // handler removed during the round is still called in it.
  std::vector<SceneManager::LoadedHandler> handlers;
  for (auto& [token, h] : s.loaded) handlers.push_back(h);
  for (auto& h : handlers) h(*raw);
  return true;
}
}  // namespace

void SceneManager::SetBuilder(Builder builder, Exists exists) {
  S().builder = std::move(builder);
  S().exists = std::move(exists);
}

bool SceneManager::SceneExists(const std::string& name) { return S().exists && S().exists(name); }

bool SceneManager::LoadScene(const std::string& name) {
  if (!SceneExists(name)) {
    S().lastError = "unknown scene '" + name + "'";
    BV_LOG(Error, "scene", S().lastError);
    return false;
  }
  if (Engine::InFrame()) {
    // There is one slot, so a later request in the same frame replaces an earlier one. True here
    // means accepted; a failure while building shows up only in LastError().
    S().pendingSync = name;
    return true;
  }
  return DoLoad(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = name;
  if (!SceneExists(name)) {
    S().lastError = "unknown scene '" + name + "'";
    BV_LOG(Error, "scene", S().lastError);
    // Finished at once, so a caller polling isDone() does not wait forever; LastError() tells that
    // it failed.
    op->done_ = true;
    op->progress_ = 1;
    return op;
  }
  S().async.push_back(op);
  return op;
}

void SceneManager::ProcessPendingLoads() {
  auto& s = S();
  // Async loads advance one stage per frame so a loading screen can show its progress.
  // Our scenes read in a few milliseconds; a loading screen that flashes for one frame
  // looks broken, so a background load takes at least kMinLoadSeconds of real time.
  auto ops = s.async;
  // The loop walks a copy because finished operations are erased from s.async and a load's hooks
  // may append to it; new ones start at the next call.
  for (auto& op : ops) {
    ++op->stage_;
    if (op->stage_ == 1) op->startedAt_ = Time::realTimeAsDouble();
    double elapsed = Time::realTimeAsDouble() - op->startedAt_;
    // The clock starts on the first call, so progress is 0 there. At 0.2 s the share is 0.5 and
    // progress 0.45; from 0.4 s on it is 0.9, and the call after that does the load.
    if (op->progress_ < 0.9f) {
      // Reaching 0.9 takes a frame of its own, so a bar drawn from it is seen full.
      float share = static_cast<float>(elapsed / kMinLoadSeconds);
      // Holds the first two calls to 0.45 at most, so one long frame cannot take the bar straight
      // to full.
      if (op->stage_ < 3) share = std::min(share, 0.5f);
      op->progress_ = std::clamp(share, 0.0f, 1.0f) * 0.9f;
    } else {
      std::erase(s.async, op);
      DoLoad(op->scene_);
      op->progress_ = 1.0f;
      op->done_ = true;
    }
  }
  if (!s.pendingSync.empty()) {
    std::string name;
    // Emptying the slot before the load lets a LoadScene parked during it survive until the next
    // call.
    name.swap(s.pendingSync);
    DoLoad(name);
  }
}

std::string SceneManager::GetActiveSceneName() { return Engine::ActiveScene().name(); }
Scene& SceneManager::GetActiveScene() { return Engine::ActiveScene(); }

bool SceneManager::IsLoaded(const std::string& name) {
  for (Scene* sc : Engine::LoadedScenes())
    if (sc->name() == name && sc->isLoaded()) return true;
  return false;
}

int SceneManager::AddSceneLoaded(LoadedHandler handler) {
  // Tokens are not reused, so removing a stale one does nothing.
  int token = S().nextToken++;
  S().loaded[token] = std::move(handler);
  return token;
}

void SceneManager::RemoveSceneLoaded(int token) { S().loaded.erase(token); }

const std::string& SceneManager::LastError() { return S().lastError; }

void SceneManager::ResetState() {
  S().pendingSync.clear();
  S().async.clear();
}

}  // namespace bv
