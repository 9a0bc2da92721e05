/*
 * Checks when a scene change takes effect. The fixture replaces the content files with a builder
 * that makes one root object and a test that knows just the scenes A and B. Loads are then
 * requested from outside a frame, from inside an Update and asynchronously, and the active scene
 * name and root objects show which scene is in place.
 */
#include "platform/engine/Behaviour.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

namespace bv::test {
namespace {

class Loader : public Behaviour {
 public:
  std::string target;
  void Update() override {
    // Clearing the target limits this to one request. The behaviour can still touch its own field
    // after the call, because a load asked for during a frame waits until the frame ends.
    if (!target.empty()) SceneManager::LoadScene(target), target.clear();
  }
};

class SceneManagerTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The first function fills a scene, the second says whether a name exists. Any name but A and
    // B is refused.
    SceneManager::SetBuilder(
        [](const std::string& name, Scene& scene, std::string&) {
          scene.CreateObject("root of " + name);
          return true;
        },
        [](const std::string& name) { return name == "A" || name == "B"; });
  }
};

// The first load runs outside a frame and is effective at once. The second is requested from the
// loader's Update.
TEST_F(SceneManagerTest, LoadInsideAFrameHappensAtItsEnd) {
  ASSERT_TRUE(SceneManager::LoadScene("A"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
  auto* l = GameObject::Create("loader")->AddComponent<Loader>();
  l->target = "B";
  int loads = 0;
  int token = SceneManager::AddSceneLoaded([&](Scene& s) { loads += s.name() == "B"; });
  Frames(2);
  // The callback refers to a local variable, so it must be removed before the test returns.
  SceneManager::RemoveSceneLoaded(token);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
  EXPECT_EQ(loads, 1);
  EXPECT_NE(GameObject::Find("root of B"), nullptr);
  EXPECT_EQ(GameObject::Find("root of A"), nullptr);
}

// Scene A stays active the whole time the operation is unfinished. At least two polls must see it
// pending, so an instant load would fail.
TEST_F(SceneManagerTest, AsyncLoadReportsProgressUpToPointNineThenDone) {
  SceneManager::LoadScene("A");
  auto op = SceneManager::LoadSceneAsync("B");
  std::vector<float> seen;
  while (!op->isDone()) {
    EXPECT_LE(op->progress(), 0.9f);
    seen.push_back(op->progress());
    EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
    Frames(1);
  }
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "B");
  EXPECT_TRUE(SceneManager::IsLoaded("B"));
  EXPECT_FALSE(SceneManager::IsLoaded("A"));
  EXPECT_GE(seen.size(), 2u);
}

TEST_F(SceneManagerTest, UnknownSceneIsRefused) {
  SceneManager::LoadScene("A");
  EXPECT_FALSE(SceneManager::LoadScene("Nope"));
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "A");
  EXPECT_NE(SceneManager::LastError().find("Nope"), std::string::npos);
}

}  // namespace
}  // namespace bv::test
