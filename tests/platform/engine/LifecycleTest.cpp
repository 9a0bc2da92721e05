/*
 * Pins down when the engine calls the hooks of a behaviour and when objects really disappear.
 * Small recording behaviours append a line to one global log, and the tests step the engine by
 * whole frames and compare that log with an exact sequence. Each line carries the frame number, so
 * both order and timing are checked. Others count updates or hold weak handles to see what
 * survives destruction, deactivation or a scene change.
 */
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

// Shared by all recorders and cleared in the fixture's SetUp. Tests clear it again when they care
// only about what comes later.
std::vector<std::string> gLog;
// Produces entries such as "child.Awake@1": who, which hook, and the frame count at the time of
// the call.
void Note(const std::string& who, const char* hook) {
  gLog.push_back(who + "." + hook + "@" + std::to_string(Time::frameCount()));
}

class Recorder : public Behaviour {
 public:
  // Assigning this after AddComponent is too late for Awake and OnEnable, which on an active
  // object have already run and been logged as "r". Tests that rename a recorder that way look at
  // later hooks only.
  std::string who = "r";
  void Awake() override { Note(who, "Awake"); }
  void OnEnable() override { Note(who, "OnEnable"); }
  void Start() override { Note(who, "Start"); }
  void FixedUpdate() override { Note(who, "FixedUpdate"); }
  void Update() override { Note(who, "Update"); }
  void LateUpdate() override { Note(who, "LateUpdate"); }
  void OnDisable() override { Note(who, "OnDisable"); }
  void OnDestroy() override { Note(who, "OnDestroy"); }
};

// Sets its name in the constructor, so that even Awake and OnEnable are logged under it.
class ChildRecorder : public Recorder {
 public:
  ChildRecorder() { who = "child"; }
};

// Creates a recorder on a new object during its first Update.
class Spawner : public Behaviour {
 public:
  // Set before the child is created, so later updates do not create another one.
  bool done = false;
  void Update() override {
    if (done) return;
    done = true;
    GameObject::Create("child")->AddComponent<ChildRecorder>();
  }
};

class LifecycleTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    gLog.clear();
  }
  // Keeps the entries that begin with the prefix, in their logged order. A search limited to
  // position 0 is a starts-with test, so "c.OnD" picks out both OnDisable and OnDestroy of "c".
  static std::vector<std::string> Only(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : gLog)
      if (s.rfind(prefix, 0) == 0) out.push_back(s);
    return out;
  }
};

// The spawner updates in frame 1, and Awake and OnEnable of the child run at once inside that
// call. Start waits for frame 2, where it comes before the first physics step, and the child gets
// no Update or LateUpdate in the frame that made it.
TEST_F(LifecycleTest, ObjectCreatedInFrameNStartsAtTheBeginningOfFrameN1) {
  GameObject::Create("spawner")->AddComponent<Spawner>();
  // 1/50 s frames so that every frame has exactly one physics step.
  Frames(2, 0.02f);
  std::vector<std::string> expected = {
      "child.Awake@1", "child.OnEnable@1",  // created in frame 1's Update
      "child.Start@2", "child.FixedUpdate@2", "child.Update@2", "child.LateUpdate@2",
  };
  EXPECT_EQ(Only("child"), expected);
}

TEST_F(LifecycleTest, EnablingTwiceCallsTheEnableHookTwice) {
  auto* r = GameObject::Create("o")->AddComponent<Recorder>();
  r->SetEnabled(false);
  r->SetEnabled(true);
  r->SetEnabled(true);  // already enabled: nothing
  std::vector<std::string> expected = {"r.Awake@0", "r.OnEnable@0", "r.OnDisable@0",
                                       "r.OnEnable@0"};
  EXPECT_EQ(gLog, expected);
}

// Adding a behaviour to an inactive object runs no hook, not even Awake. Activation after frame 1
// runs Awake and OnEnable immediately, hence @1, and Start follows with the next frame.
TEST_F(LifecycleTest, DisabledBehaviourStartsOnlyOnceEnabled) {
  auto* go = GameObject::Create("o");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  Frames(1);
  EXPECT_TRUE(gLog.empty());
  go->SetActive(true);
  Frames(1);
  std::vector<std::string> expected = {"r.Awake@1",       "r.OnEnable@1", "r.Start@2",
                                       "r.FixedUpdate@2", "r.Update@2",   "r.LateUpdate@2"};
  EXPECT_EQ(Only("r."), expected);
  (void)r;
}

// The request only marks the object: it still takes part in all of frame 2, and its disable and
// destroy hooks come after LateUpdate. The handle therefore reads true before that frame and false
// after it.
TEST_F(LifecycleTest, DestroyedObjectStaysUntilTheEndOfTheFrameThenReadsAbsent) {
  auto* go = GameObject::Create("victim");
  go->AddComponent<Recorder>();
  Frames(1);
  Ref<GameObject> handle = go;
  Engine::Destroy(go);
  Engine::Destroy(go);  // a second request does nothing more
  EXPECT_TRUE(handle);
  gLog.clear();
  Frames(1);
  EXPECT_FALSE(handle);
  std::vector<std::string> expected = {"r.FixedUpdate@2", "r.Update@2", "r.LateUpdate@2",
                                       "r.OnDisable@2", "r.OnDestroy@2"};
  EXPECT_EQ(gLog, expected);
}

// Lookups are made before and after each change, so a result remembered from an earlier lookup
// would show up as a wrong answer. When the derived component goes, the base lookup must move on
// to the next match.
TEST_F(LifecycleTest, ComponentLookupsFollowAddedAndDestroyedComponents) {
  auto* go = GameObject::Create("holder");
  auto all = [go] {
    std::vector<Recorder*> out;
    go->ForEachComponent<Recorder>([&](Recorder* r, Component*) { out.push_back(r); });
    return out;
  };
  EXPECT_TRUE(all().empty());
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // a remembered miss
  auto* child = go->AddComponent<ChildRecorder>();
  EXPECT_EQ(go->GetComponent<Recorder>(), child);  // found through its base class
  EXPECT_EQ(go->GetComponent<ChildRecorder>(), child);
  auto* other = go->AddComponent<Recorder>();
  EXPECT_EQ(go->GetComponent<Recorder>(), child);  // still the first one
  EXPECT_EQ(all(), (std::vector<Recorder*>{child, other}));
  Frames(1);
  Engine::Destroy(child);
  Frames(1);
  EXPECT_EQ(go->GetComponent<ChildRecorder>(), nullptr);
  EXPECT_EQ(go->GetComponent<Recorder>(), other);
  EXPECT_EQ(all(), (std::vector<Recorder*>{other}));
}

// The object is gone well before its 0.5 s are over. The 40 frames that follow last about two
// thirds of a second, long enough for the old request to fall due while b is alive.
TEST_F(LifecycleTest, DelayedDestroyOfAnObjectAlreadyGoneDoesNothing) {
  auto* a = GameObject::Create("a");
  Engine::Destroy(a, 0.5f);
  Engine::Destroy(a);
  Frames(2);
  EXPECT_EQ(Engine::ActiveScene().objectCount(), 0u);
  // A new object may reuse the registry slot; the stale delayed request must not hit it.
  auto* b = GameObject::Create("b");
  Ref<GameObject> hb = b;
  Frames(40);
  EXPECT_TRUE(hb);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndTheirHooksRun) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  child->AddComponent<Recorder>()->who = "c";
  Ref<GameObject> hc = child;
  Frames(1);
  gLog.clear();
  Engine::Destroy(parent);
  Frames(1);
  EXPECT_FALSE(hc);
  EXPECT_EQ(Only("c.OnD"), (std::vector<std::string>{"c.OnDisable@2", "c.OnDestroy@2"}));
}

// The child's own active flag is never touched; its hooks follow the state of the parent, and all
// of it happens at frame 0, without waiting for a frame to run.
TEST_F(LifecycleTest, DeactivatingAParentDisablesChildren) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c");
  child->transform()->SetParent(parent->transform());
  auto* r = child->AddComponent<Recorder>();
  parent->SetActive(false);
  EXPECT_FALSE(r->isActiveAndEnabled());
  parent->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"r.Awake@0", "r.OnEnable@0", "r.OnDisable@0",
                                            "r.OnEnable@0"}));
}

class Counter : public Behaviour {
 public:
  int updates = 0;
  void Update() override { ++updates; }
};

// Removing a from the active list shifts the ones after it, so a position remembered for c would
// now be wrong. The counts show who was stopped: a updates in the first frame only, b in all 1 + 1
// + 3 = 5, and c in the first two.
TEST_F(LifecycleTest, DisablingAfterTheActiveListWasCompactedStopsTheRightBehaviour) {
  auto* a = GameObject::Create("a")->AddComponent<Counter>();
  auto* b = GameObject::Create("b")->AddComponent<Counter>();
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  Frames(1);
  a->SetEnabled(false);
  Frames(1);  // closes the hole a left
  c->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->updates, 5);
  EXPECT_EQ(c->updates, 2);
}

// Registers itself in a static handle on Awake and never clears it. The handle is expected to read
// empty by itself once the behaviour is destroyed.
class Service : public Behaviour {
 public:
  static inline Ref<Service> Instance;
  void Awake() override { Instance = this; }
};

TEST_F(LifecycleTest, InstanceRegistrationEmptiesWhenItsBehaviourIsDestroyed) {
  auto* go = GameObject::Create("svc");
  auto* s = go->AddComponent<Service>();
  EXPECT_EQ(Service::Instance.Get(), s);
  // Destroys the component alone; its object stays, so the lookup below can still be made on it.
  Engine::Destroy(s);
  Frames(1);
  EXPECT_FALSE(Service::Instance);
  EXPECT_EQ(go->GetComponent<Service>(), nullptr);
}

// Replacing the scene between frames runs the hooks of the dropped object at once, still at frame
// 0. The persistent object gets neither hook and can be found in the new scene.
TEST_F(LifecycleTest, SceneUnloadRunsDisableHooksButKeepsPersistentObjects) {
  auto* keep = GameObject::Create("keep");
  keep->AddComponent<Recorder>()->who = "keep";
  DontDestroyOnLoad(keep);
  GameObject::Create("drop")->AddComponent<Recorder>()->who = "drop";
  Engine::ReplaceActiveScene(std::make_unique<Scene>("next"));
  EXPECT_EQ(Only("drop.OnD"), (std::vector<std::string>{"drop.OnDisable@0", "drop.OnDestroy@0"}));
  EXPECT_TRUE(Only("keep.OnD").empty());
  EXPECT_NE(GameObject::Find("keep"), nullptr);
}

}  // namespace
}  // namespace bv::test

namespace bv::test {
namespace {

// Counts detach calls across objects, so the test sets it to 0 before use.
int gDetached = 0;
class CountsDetach : public Component {
 public:
  void OnDetach() override { ++gDetached; }
};
// Creates a new object from within its own destroy hook, which here happens while the scene is
// being taken down.
class SpawnsOnDestroy : public Behaviour {
 public:
  void OnDestroy() override { GameObject::Create("late")->AddComponent<CountsDetach>(); }
};

// The unload has to pick up objects that appear while it is running: "late" is made by the hook of
// "dying", must be detached exactly once, and must not turn up in the next scene.
TEST_F(LifecycleTest, ObjectsMadeWhileASceneUnloadsGoThroughTheirHooksToo) {
  gDetached = 0;
  GameObject::Create("dying")->AddComponent<SpawnsOnDestroy>();
  Engine::ReplaceActiveScene(std::make_unique<Scene>("next"));
  EXPECT_EQ(gDetached, 1);
  EXPECT_EQ(GameObject::Find("late"), nullptr);
}

}  // namespace
}  // namespace bv::test
