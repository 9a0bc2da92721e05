/*
 * Drives the game loop and the life of scene objects. A frame advances the clocks, starts new
 * behaviours, steps physics, runs the update phases, renders, and after that deletes what was
 * marked for destruction and handles pending scene loads. The phases share one State holding the
 * active list, the work queues and the scenes. Hooks may create or destroy objects while a phase
 * runs, so queued work is stored as ObjectIds that are resolved again just before use, and lists
 * are shrunk after the loops over them.
 */
#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

namespace bv {

// Being nested in Engine, these helpers share its friend access to the private fields of Behaviour
// and Component, which the free functions below do not have.
struct Engine::Detail {
  static void RunStarts();
  static void DeleteTree(GameObject* root);
  static void CompactActive();
};

namespace {

struct RoutineRecord {
  ObjectId owner;
  Routine::Handle handle;
  uint64_t id = 0;
  uint64_t startFrame = 0;  // waits never resume in the frame they began
  bool stopped = false;
};

struct InvokeRecord {
  ObjectId owner;
  std::string method;
  double due = 0;
  float rate = 0;  // <= 0: once
  uint64_t startFrame = 0;
  bool cancelled = false;
};

struct DelayedDestroy {
  ObjectId target;
  double due = 0;
};

// Behaviours in the enabled state, in the order they became enabled. Removal leaves a hole
// that is closed between phases, so iteration never skips or repeats one.
struct ActiveList {
  std::vector<Behaviour*> items;
  size_t holes = 0;
  int iterating = 0;
};

struct State {
  std::vector<EngineSystem*> systems;
  ActiveList active;
  std::vector<ObjectId> pendingStart;
  std::vector<RoutineRecord> routines;
  uint64_t nextRoutineId = 1;
  std::vector<InvokeRecord> invokes;
  std::vector<DelayedDestroy> delayedDestroys;
  std::vector<ObjectId> pendingDestroy;
  std::unique_ptr<Scene> activeScene;
  std::unique_ptr<Scene> persistentScene;
  // Game time that has not yet been used up by fixed steps.
  double physicsAccumulator = 0;
  bool inFrame = false;
  bool quit = false;
};

State& S() {
  static State s;
  return s;
}

template <class F>
void ForEachActive(F&& f) {
  // The count is taken once, so behaviours enabled during the phase are appended and wait for a
  // later pass. Slots are read by index because such an append may move the vector.
  auto& list = S().active;
  // While this is above zero CompactActive does nothing, even when a hook calls DestroyImmediate
  // in the middle of the loop.
  ++list.iterating;
  size_t n = list.items.size();
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list.items[i];
    if (b) f(b);
  }
  --list.iterating;
}

// The systems as they were when a phase began (one may add another while it runs); the
// buffer is reused so an idle frame does not allocate.
const std::vector<EngineSystem*>& PhaseSystems() {
  static std::vector<EngineSystem*> snapshot;
  snapshot.assign(S().systems.begin(), S().systems.end());
  return snapshot;
}

// The stable sort keeps systems of equal order in the sequence they already had.
void SortSystems() {
  auto& sys = S().systems;
  std::stable_sort(sys.begin(), sys.end(),
                   [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
}

void ResumeRoutine(RoutineRecord& r) {
  // Copy the handle: resuming may start routines and reallocate the list.
  Routine::Handle h = r.handle;
  // Cleared first, so the wait found after resuming was set by the part that just ran.
  h.promise().wait = {};
  h.resume();
}

// Runs twice a frame: with false after Update for timed and next-frame waits, with true after
// rendering for end-of-frame waits. A routine with no wait set is resumed in both passes.
void RunRoutines(bool endOfFrame) {
  auto& s = S();
  // Routines started during this pass lie beyond n; their first part has already run in
  // StartRoutine.
  size_t n = s.routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineRecord& r = s.routines[i];
    if (!r.handle || r.stopped || !Object::Resolve(r.owner)) {
      r.stopped = true;
      continue;
    }
    const RoutineWait& w = r.handle.promise().wait;
    bool ready = false;
    switch (w.kind) {
      case RoutineWait::Kind::None:
        ready = true;
        break;
      case RoutineWait::Kind::GameSeconds:
        // A wait begun in frame 10 resumes in frame 11 at the earliest, even if its time has
        // already come.
        ready = !endOfFrame && Time::frameCount() > r.startFrame && Time::timeAsDouble() >= w.until;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready =
            !endOfFrame && Time::frameCount() > r.startFrame && Time::realTimeAsDouble() >= w.until;
        break;
      case RoutineWait::Kind::NextFrame:
        ready = !endOfFrame && Time::frameCount() > w.frame;
        break;
      case RoutineWait::Kind::EndOfFrame:
        ready = endOfFrame;
        break;
    }
    if (!ready) continue;
    // From here on r may dangle, since the routine can start others and grow the vector. The
    // record keeps its index, because nothing is erased during the loop, and is fetched again
    // below.
    ResumeRoutine(s.routines[i]);
    RoutineRecord& after = s.routines[i];
    after.startFrame = Time::frameCount();
    if (after.handle.done()) after.stopped = true;
  }
  // Drop finished and stopped routines (never while one of them is running).
  auto& rs = s.routines;
  // Stopping merely sets a flag, which lets a routine stop itself while it runs; its coroutine
  // frame is destroyed here, after control has come back from it.
  for (auto& r : rs)
    if (r.stopped && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
  rs.erase(std::remove_if(rs.begin(), rs.end(), [](const RoutineRecord& r) { return !r.handle; }),
           rs.end());
}

void RunInvokes() {
  auto& s = S();
  size_t n = s.invokes.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeRecord& rec = s.invokes[i];
    if (rec.cancelled) continue;
    auto* owner = static_cast<Behaviour*>(Object::Resolve(rec.owner));
    if (!owner) {
      rec.cancelled = true;
      continue;
    }
    if (Time::frameCount() <= rec.startFrame || Time::timeAsDouble() < rec.due) continue;
    // The record stays due while the object is inactive, so an overdue call runs once the object
    // is active again. The behaviour's own enabled flag is not consulted.
    if (!owner->gameObject()->activeInHierarchy()) continue;
    const ComponentRegistry::Method* m = ComponentRegistry::FindMethod(*owner, rec.method);
    // The record is updated before the call, because the method may add invokes and move it. A
    // one-shot is thus already cancelled when its method runs, and the method can schedule itself
    // anew.
    if (rec.rate > 0) {
      // Counts from the planned time, not the actual one: due at 2.0 with rate 0.5 and called at
      // 2.02, the next call is due at 2.5. A late repeat catches up by one call per frame.
      rec.due += rec.rate;
    } else {
      rec.cancelled = true;
    }
    if (m) {
      std::string method = rec.method;  // the record may move while the method runs
      (*m)(owner);
    }
  }
  auto& v = s.invokes;
  v.erase(std::remove_if(v.begin(), v.end(), [](const InvokeRecord& r) { return r.cancelled; }),
          v.end());

  // Delayed destructions that have come due; a target already gone does nothing.
  auto& dd = s.delayedDestroys;
  std::vector<ObjectId> due;
  dd.erase(std::remove_if(dd.begin(), dd.end(),
                          [&](const DelayedDestroy& d) {
                            if (Time::timeAsDouble() < d.due) return false;
                            due.push_back(d.target);
                            return true;
                          }),
           dd.end());
  // These calls only mark the targets; Frame deletes them after rendering.
  for (ObjectId id : due) {
    Object* o = Object::Resolve(id);
    if (auto* go = dynamic_cast<GameObject*>(o))
      Engine::Destroy(go);
    else if (auto* c = dynamic_cast<Component*>(o))
      Engine::Destroy(c);
  }
}

}  // namespace

void Engine::Detail::CompactActive() {
  auto& list = S().active;
  // Moving entries during an iteration would make its loop skip or repeat behaviours.
  if (list.iterating || list.holes == 0) return;
  // Order is kept: [A, null, B] becomes [A, B], and B's listIndex_ changes from 2 to 1.
  size_t w = 0;
  for (size_t r = 0; r < list.items.size(); ++r) {
    if (Behaviour* b = list.items[r]) {
      b->listIndex_ = static_cast<int>(w);  // removal finds its slot by this
      list.items[w++] = b;
    }
  }
  list.items.resize(w);
  list.holes = 0;
}

void Engine::Detail::RunStarts() {
  auto& s = S();
  std::vector<ObjectId> batch;
  // Swapping empties the queue first, so behaviours enabled by a Start below are queued for the
  // next frame.
  batch.swap(s.pendingStart);
  for (ObjectId id : batch) {
    auto* b = static_cast<Behaviour*>(Object::Resolve(id));
    if (!b) continue;
    Engine::OnBehaviourEnabledChanged(b);  // no-op unless state drifted
    if (b->startCalled_) continue;
    if (!b->isActiveAndEnabled()) {
      b->startQueued_ = false;  // queued again when it is next enabled
      continue;
    }
    // Set before the call, so a Start that disables and re-enables its own behaviour does not
    // queue it a second time.
    b->startCalled_ = true;
    b->startQueued_ = false;
    b->Start();
  }
}

void Engine::AddSystem(EngineSystem* system) {
  auto& sys = S().systems;
  // Adding the same system twice has no effect beyond sorting again.
  if (std::find(sys.begin(), sys.end(), system) == sys.end()) sys.push_back(system);
  SortSystems();
}

void Engine::RemoveSystem(EngineSystem* system) {
  auto& sys = S().systems;
  sys.erase(std::remove(sys.begin(), sys.end(), system), sys.end());
}

bool Engine::InFrame() { return S().inFrame; }

void Engine::Frame(float realDt) {
  auto& s = S();
  s.inFrame = true;
  Time::unscaledDeltaTime_ = realDt;
  // With a time scale of 0 the game clock and physics stand still, while Update, rendering and the
  // real clock go on.
  Time::deltaTime_ = realDt * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  Time::realTime_ += realDt;
  ++Time::frameCount_;

  for (EngineSystem* sys : PhaseSystems()) sys->Input();

  Detail::RunStarts();
  Detail::CompactActive();

  // Fixed steps: game time only, at most 8 per frame so a long hitch cannot snowball.
  const float fixedDt = Time::fixedDeltaTime_;
  s.physicsAccumulator += Time::deltaTime_;
  int steps = 0;
  // The small tolerance accepts a sum that rounding left just under a full step. With a step of
  // 0.02, an empty accumulator and 0.05 of game time, two steps run and 0.01 carries over to the
  // next frame.
  while (s.physicsAccumulator >= fixedDt - 1e-7 && steps < 8) {
    s.physicsAccumulator -= fixedDt;
    ++steps;
    Time::inFixedStep_ = true;
    ForEachActive([](Behaviour* b) {
      // A behaviour enabled after RunStarts is in the active list already, but gets no update
      // hooks until its Start has run.
      if (b->startCalled_) b->FixedUpdate();
    });
    for (EngineSystem* sys : PhaseSystems()) sys->FixedStep(fixedDt);
    Time::fixedTime_ += fixedDt;
    Time::inFixedStep_ = false;
    Detail::CompactActive();
  }
  // After 8 steps a backlog of more than one step is dropped. With a step of 0.02, a frame of 0.5
  // simulates 0.16 and discards the remaining 0.34, although the game clock has moved by the full
  // 0.5.
  if (steps == 8 && s.physicsAccumulator > fixedDt) s.physicsAccumulator = 0;

  ForEachActive([](Behaviour* b) {
    if (b->startCalled_) b->Update();
  });
  Detail::CompactActive();

  RunRoutines(false);
  RunInvokes();
  for (EngineSystem* sys : PhaseSystems()) sys->AfterUpdate(Time::deltaTime_, realDt);

  ForEachActive([](Behaviour* b) {
    if (b->startCalled_) b->LateUpdate();
  });
  Detail::CompactActive();

  for (EngineSystem* sys : PhaseSystems()) sys->Render();
  RunRoutines(true);

  // Destructions of this frame, including those requested by the destroy hooks themselves.
  while (!s.pendingDestroy.empty()) {
    std::vector<ObjectId> batch;
    // Objects marked by the hooks below go into the emptied queue and are handled by another round
    // of the loop in this same frame.
    batch.swap(s.pendingDestroy);
    for (ObjectId id : batch) {
      Object* o = Object::Resolve(id);
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        Detail::DeleteTree(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* owner = c->gameObject();
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
          // Done by hand because enabled_ may still be true on an active object, in which case
          // OnBehaviourEnabledChanged would see nothing to switch off.
          if (b->onEnableCalled_) {
            b->onEnableCalled_ = false;
            auto& list = S().active;
            if (b->listIndex_ >= 0) {
              list.items[b->listIndex_] = nullptr;
              ++list.holes;
              b->listIndex_ = -1;
            }
            b->OnDisable();
          }
          if (b->awakeCalled_) b->OnDestroy();
        }
        c->OnDetach();
        auto& comps = owner->components_;
        // Erasing the owning pointer deletes the component, so c must not be used after this.
        comps.erase(
            std::remove_if(comps.begin(), comps.end(),
                           [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
            comps.end());
        owner->ForgetLookups();
      }
    }
    Detail::CompactActive();
  }

  // The phases are over by now, so no loop over the active list is under way.
  SceneManager::ProcessPendingLoads();
  for (EngineSystem* sys : PhaseSystems()) sys->EndOfFrame();
  Detail::CompactActive();
  s.inFrame = false;
}

void Engine::Reset() {
  auto& s = S();
  // Scenes go first, so their disable and destroy hooks run while the records and queues still
  // exist.
  if (s.activeScene) UnloadScene(*s.activeScene);
  if (s.persistentScene) UnloadScene(*s.persistentScene);
  s.activeScene.reset();
  s.persistentScene.reset();
  // The records hold bare coroutine handles; clearing the vector alone would leak their frames.
  for (auto& r : s.routines)
    if (r.handle) r.handle.destroy();
  s.routines.clear();
  s.invokes.clear();
  s.delayedDestroys.clear();
  s.pendingDestroy.clear();
  // The queues are emptied, but nextRoutineId keeps counting, so a RoutineId kept from before
  // cannot match a new routine.
  s.pendingStart.clear();
  s.active = {};
  s.physicsAccumulator = 0;
  s.quit = false;
  SceneManager::ResetState();
  // Loops over a copy, so a system may add or remove systems while it resets.
  for (EngineSystem* sys : std::vector<EngineSystem*>(s.systems)) sys->Reset();
  Time::Reset();
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object) return;
  if (delay > 0) {
    // The delay is in game time, so it stretches or stops with the time scale.
    S().delayedDestroys.push_back({object->GetObjectId(), Time::timeAsDouble() + delay});
    return;
  }
  if (object->destroying_) return;
  std::vector<GameObject*> tree;
  object->CollectTree(tree);
  // Marking the whole tree makes a later Destroy of a child return early, as deleting the root
  // covers it. A child queued before its root no longer causes trouble either, because ids are
  // resolved before use.
  for (GameObject* g : tree) g->destroying_ = true;
  S().pendingDestroy.push_back(object->GetObjectId());
}

void Engine::Destroy(Component* component, float delay) {
  if (!component) return;
  // Code here follows transform() without a null check, so an object has to keep its transform.
  if (dynamic_cast<Transform*>(component)) {
    BV_LOG(Warning, "engine", "a transform cannot be removed from its object");
    return;
  }
  if (delay > 0) {
    S().delayedDestroys.push_back({component->GetObjectId(), Time::timeAsDouble() + delay});
    return;
  }
  if (component->destroying_) return;
  component->destroying_ = true;
  S().pendingDestroy.push_back(component->GetObjectId());
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object) return;
  Detail::DeleteTree(object);
  // Does nothing when called from a hook inside a phase; the phase closes the holes itself
  // afterwards.
  Detail::CompactActive();
}

Scene& Engine::ActiveScene() {
  auto& s = S();
  // Created on demand, so callers get a loaded scene even before one was installed.
  if (!s.activeScene) {
    s.activeScene = std::make_unique<Scene>("Untitled");
    s.activeScene->SetLoaded(true);
  }
  return *s.activeScene;
}

Scene& Engine::PersistentScene() {
  auto& s = S();
  if (!s.persistentScene) {
    s.persistentScene = std::make_unique<Scene>("DontDestroyOnLoad");
    s.persistentScene->SetLoaded(true);
  }
  return *s.persistentScene;
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // The whole tree moves, starting at its root, even when a child was passed in; parent and child
  // thus stay in the same scene.
  GameObject* root = object->transform()->root()->gameObject();
  Scene* from = root->scene();
  Scene& to = PersistentScene();
  if (from == &to || !from) return;
  std::vector<GameObject*> tree;
  root->CollectTree(tree);
  for (GameObject* g : tree) {
    // Ownership passes from one scene to the other without running any lifecycle hooks here.
    auto owned = from->Release(g);
    if (owned) to.Adopt(std::move(owned));
  }
}

std::vector<Scene*> Engine::LoadedScenes() {
  std::vector<Scene*> out;
  auto& s = S();
  if (s.activeScene) out.push_back(s.activeScene.get());
  if (s.persistentScene) out.push_back(s.persistentScene.get());
  return out;
}

void Engine::ReplaceActiveScene(std::unique_ptr<Scene> scene) {
  auto& s = S();
  // The old scene is still the active one while its destroy hooks run.
  if (s.activeScene) UnloadScene(*s.activeScene);
  s.activeScene = std::move(scene);
  // Systems are told after the new scene is in place, and also when there was no earlier scene.
  for (EngineSystem* sys : std::vector<EngineSystem*>(s.systems)) sys->SceneUnloaded();
}

void Engine::UnloadScene(Scene& scene) {
  // Destroy hooks may create objects (an effect, a drop) in the scene being unloaded; those
  // go through the same hooks, so nothing is deleted without them.
  for (int round = 0; scene.objectCount() > 0; ++round) {
    // Logged once, in the ninth round; the loop still goes on until the scene is empty.
    if (round == 8)
      BV_LOG(Warning, "engine",
             "scene '" << scene.name() << "' keeps creating objects while unloading");
    std::vector<GameObject*> roots = scene.GetRootGameObjects();
    for (GameObject* r : roots) Detail::DeleteTree(r);
  }
  scene.SetLoaded(false);
  Detail::CompactActive();
}

template <class F>
static void ForEachBehaviourEverywhere(F&& f) {
  for (Scene* sc : Engine::LoadedScenes()) {
    // Ids are gathered before the first call because a handler may change the object and component
    // lists being walked. Each behaviour is then resolved and checked again just before its turn.
    std::vector<ObjectId> ids;
    for (auto& o : sc->objects())
      for (auto& c : o->components())
        if (dynamic_cast<Behaviour*>(c.get())) ids.push_back(c->GetObjectId());
    for (ObjectId id : ids)
      if (auto* b = static_cast<Behaviour*>(Object::Resolve(id)))
        if (b->isActiveAndEnabled()) f(b);
  }
}

void Engine::SendApplicationFocus(bool focused) {
  ForEachBehaviourEverywhere([focused](Behaviour* b) { b->OnApplicationFocus(focused); });
}
void Engine::SendApplicationPause(bool paused) {
  ForEachBehaviourEverywhere([paused](Behaviour* b) { b->OnApplicationPause(paused); });
}
void Engine::SendApplicationQuit() {
  ForEachBehaviourEverywhere([](Behaviour* b) { b->OnApplicationQuit(); });
}
void Engine::Quit() { S().quit = true; }
bool Engine::QuitRequested() { return S().quit; }

// --- lifecycle ---

void Engine::AwakeAndEnable(Behaviour* b) {
  GameObject* go = b->gameObject();
  // An object that ActivateTree has not yet marked as created gets no hooks. The behaviour's own
  // enabled flag is not tested, so Awake runs on a disabled behaviour too and OnEnable waits.
  if (!go || !go->created_ || !go->activeInHierarchy() || b->destroying_) return;
  ObjectId id = b->GetObjectId();
  if (!b->awakeCalled_) {
    // Set first, so an Awake that toggles its own object does not run twice.
    b->awakeCalled_ = true;
    b->Awake();
    // Awake may have destroyed the behaviour, so b is not touched again until its id resolves.
    if (!Object::Resolve(id)) return;
  }
  OnBehaviourEnabledChanged(b);
}

void Engine::OnBehaviourEnabledChanged(Behaviour* b) {
  GameObject* go = b->gameObject();
  // Compares the wanted state with onEnableCalled_ and acts on a difference, so repeated calls are
  // harmless.
  bool shouldBeOn = go && go->created_ && b->awakeCalled_ && b->isActiveAndEnabled();
  auto& list = S().active;
  if (shouldBeOn && !b->onEnableCalled_) {
    // Flag and slot are set before OnEnable runs, so a hook that disables its own behaviour finds
    // a consistent state to undo.
    b->onEnableCalled_ = true;
    b->listIndex_ = static_cast<int>(list.items.size());
    list.items.push_back(b);
    // A behaviour disabled and enabled again before its Start is still queued from the first time
    // and must not be added twice.
    if (!b->startCalled_ && !b->startQueued_) {
      b->startQueued_ = true;
      S().pendingStart.push_back(b->GetObjectId());
    }
    b->OnEnable();
  } else if (!shouldBeOn && b->onEnableCalled_) {
    b->onEnableCalled_ = false;
    if (b->listIndex_ >= 0) {
      list.items[b->listIndex_] = nullptr;
      ++list.holes;
      b->listIndex_ = -1;
    }
    b->OnDisable();
  }
}

void Engine::ActivateTree(GameObject* root) {
  std::vector<GameObject*> tree;
  root->CollectTree(tree);
  std::vector<ObjectId> ids;
  for (GameObject* g : tree) ids.push_back(g->GetObjectId());
  // The whole tree is marked before the first Awake, so a hook can switch another object of the
  // tree on or off and have it take effect.
  for (GameObject* g : tree) g->created_ = true;
  for (ObjectId id : ids) {
    auto* g = static_cast<GameObject*>(Object::Resolve(id));
    if (!g) continue;
    bool active = g->activeInHierarchy();
    g->lastActiveInHierarchy_ = active;
    // Objects that begin inactive are woken later by PropagateActive.
    if (!active) continue;
    std::vector<ObjectId> comps;
    for (auto& c : g->components_) comps.push_back(c->GetObjectId());
    for (ObjectId cid : comps) {
      auto* c = static_cast<Component*>(Object::Resolve(cid));
      if (!c) continue;
      c->OnActiveChanged(true);
      if (auto* b = dynamic_cast<Behaviour*>(c)) AwakeAndEnable(b);
    }
  }
}

void Engine::PropagateActive(GameObject* root) {
  std::vector<GameObject*> tree;
  root->CollectTree(tree);
  std::vector<ObjectId> ids;
  for (GameObject* g : tree) ids.push_back(g->GetObjectId());
  for (ObjectId id : ids) {
    auto* g = static_cast<GameObject*>(Object::Resolve(id));
    if (!g || !g->created_) continue;
    bool active = g->activeInHierarchy();
    // A child that is switched off itself stays inactive when its parent is switched on, so it
    // gets no call.
    if (active == g->lastActiveInHierarchy_) continue;
    g->lastActiveInHierarchy_ = active;
    std::vector<ObjectId> comps;
    for (auto& c : g->components_) comps.push_back(c->GetObjectId());
    for (ObjectId cid : comps) {
      auto* c = static_cast<Component*>(Object::Resolve(cid));
      if (!c) continue;
      c->OnActiveChanged(active);
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        if (active) {
          AwakeAndEnable(b);
        } else {
          // Deactivating the object ends its routines, whereas SetEnabled(false) alone leaves them
          // running. Invokes are kept and held back by RunInvokes.
          StopRoutines(b);
          OnBehaviourEnabledChanged(b);
        }
      }
    }
  }
}

RoutineId Engine::StartRoutine(Behaviour* owner, Routine routine) {
  auto& s = S();
  if (!owner || !routine.Valid()) return {};
  if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    BV_LOG(Warning, "engine",
           "routine not started: '" << owner->gameObject()->name << "' is inactive");
    return {};
  }
  RoutineRecord rec;
  rec.owner = owner->GetObjectId();
  // The record takes over the handle and with it the duty to destroy it.
  rec.handle = routine.Release();
  rec.id = s.nextRoutineId++;
  rec.startFrame = Time::frameCount();
  RoutineId id{rec.id};
  Routine::Handle h = rec.handle;
  s.routines.push_back(rec);
  // The first part runs at once.
  h.resume();
  if (h.done()) {
    // Searched by id, because the first part may have started other routines and changed the list.
    for (auto& r : s.routines)
      if (r.id == id.value) r.stopped = true;
    // Inside a frame RunRoutines may be looping over this list by index, so the record is just
    // flagged. Outside a frame it can be removed at once.
    if (!Engine::InFrame()) {
      auto& rs = s.routines;
      for (auto& r : rs)
        if (r.id == id.value && r.handle) {
          r.handle.destroy();
          r.handle = {};
        }
      rs.erase(
          std::remove_if(rs.begin(), rs.end(), [](const RoutineRecord& r) { return !r.handle; }),
          rs.end());
    }
  }
  return id;
}

void Engine::StopRoutine(RoutineId id) {
  // An id that matches no record, such as that of a finished and removed routine, is ignored.
  for (auto& r : S().routines)
    if (r.id == id.value) r.stopped = true;
}

void Engine::StopRoutines(const Behaviour* owner) {
  ObjectId oid = owner->GetObjectId();
  for (auto& r : S().routines)
    if (r.owner == oid) r.stopped = true;
}

void Engine::AddInvoke(Behaviour* owner, const std::string& method, float delay, float rate) {
  // An unknown name is refused when scheduling, so the error appears at the call that caused it.
  if (!ComponentRegistry::FindMethod(*owner, method)) {
    BV_LOG(Error, "engine",
           "Invoke: " << ComponentRegistry::NameOf(*owner) << " has no method '" << method
                      << "' registered for calls by name");
    return;
  }
  InvokeRecord rec;
  rec.owner = owner->GetObjectId();
  rec.method = method;
  // A negative delay counts as 0. Even then the call waits for a later frame than the current one,
  // because of startFrame.
  rec.due = Time::timeAsDouble() + std::max(0.0f, delay);
  rec.rate = rate;
  rec.startFrame = Time::frameCount();
  S().invokes.push_back(std::move(rec));
}

void Engine::CancelInvokes(const Behaviour* owner, const std::string* method) {
  ObjectId oid = owner->GetObjectId();
  // A null method cancels all of the owner's calls. Records are flagged and not erased, since this
  // may be called from a method that RunInvokes is running.
  for (auto& r : S().invokes)
    if (r.owner == oid && (!method || r.method == *method)) r.cancelled = true;
}

bool Engine::HasInvoke(const Behaviour* owner, const std::string& method) {
  ObjectId oid = owner->GetObjectId();
  // Cancelled records stay in the list until the next cleanup, so they have to be skipped.
  for (auto& r : S().invokes)
    if (r.owner == oid && !r.cancelled && r.method == method) return true;
  return false;
}

void Engine::Detail::DeleteTree(GameObject* root) {
  if (!root) return;
  std::vector<GameObject*> tree;
  root->CollectTree(tree);
  std::vector<ObjectId> ids;
  for (GameObject* g : tree) {
    g->destroying_ = true;
    ids.push_back(g->GetObjectId());
  }
  // Disable hooks, then destroy hooks, each over the whole tree; a hook may reach
  // anything in the tree while it runs.
  for (int pass = 0; pass < 2; ++pass) {
    for (ObjectId id : ids) {
      auto* g = static_cast<GameObject*>(Object::Resolve(id));
      if (!g) continue;
      std::vector<ObjectId> comps;
      for (auto& c : g->components()) comps.push_back(c->GetObjectId());
      for (ObjectId cid : comps) {
        auto* b = dynamic_cast<Behaviour*>(Object::Resolve(cid));
        if (!b) continue;
        if (pass == 0) {
          // Set before the hook, so AwakeAndEnable refuses to wake this behaviour from now on.
          b->destroying_ = true;
          Engine::StopRoutines(b);
          b->SetEnabled(false);
          // SetEnabled leaves the user's flag changed; what matters here is the hook.
        } else {
          Engine::CancelInvokes(b, nullptr);
          if (b->awakeCalled_) {
            // Cleared first, so OnDestroy runs once even if the hook deletes the same tree again,
            // and the behaviour cannot be switched back on.
            b->awakeCalled_ = false;
            b->OnDestroy();
          }
        }
      }
    }
  }
  // Detach and delete, children before parents.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto* g = static_cast<GameObject*>(Object::Resolve(*it));
    if (!g) continue;
    // The whole tree is detached before anything is deleted, so OnDetach still finds the other
    // objects of the tree alive. Components go in reverse order.
    for (auto c = g->components().rbegin(); c != g->components().rend(); ++c) (*c)->OnDetach();
  }
  auto* r = static_cast<GameObject*>(Object::Resolve(ids.front()));
  // Unlinks the root from a parent that lives on, which would otherwise keep a child about to be
  // deleted.
  if (r && r->transform()->parent()) r->transform()->SetParent(nullptr, true);
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
    auto* g = static_cast<GameObject*>(Object::Resolve(*it));
    if (!g) continue;
    Scene* sc = g->scene();
    // Release hands over ownership, and resetting the pointer deletes the object together with its
    // components.
    std::unique_ptr<GameObject> owned = sc ? sc->Release(g) : nullptr;
    owned.reset();
  }
}

}  // namespace bv
