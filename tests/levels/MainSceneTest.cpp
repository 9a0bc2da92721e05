/*
 * Opens the real main menu and taps its buttons to see where each leads. Scenes are added or
 * hidden before Open, since the menu decides from them which buttons can be pressed; Open then
 * clears the load list, so later checks see only what the taps caused.
 */
#include "levels/GameFixture.h"
#include "platform/ui/Button.h"

namespace bv::test {
namespace {

// The real main menu, driven by taps.
class MainSceneTest : public GameFixture {
 protected:
  void Open() {
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    loaded.clear();
  }
  static bool Pressable(const std::string& name) {
    return GameObject::Find(name)->GetComponent<Button>()->IsInteractable();
  }
};

TEST_F(MainSceneTest, PlayGoesToTheLevelMapThroughTheLoadingScreen) {
  AddSceneWithServices("Maps");
  Open();
  ASSERT_TRUE(Pressable("Play"));
  Tap("Play");
  ASSERT_TRUE(FramesUntilScene("Maps"));
  EXPECT_EQ(loaded, (std::vector<std::string>{"LoadScene", "Maps"}));
  EXPECT_TRUE(Analytics::LevelStarts().empty());
}

TEST_F(MainSceneTest, ButtonsWithoutAScreenAreGreyedAndIgnoreTaps) {
  HideScene("Maps");
  Open();
  for (const char* name : {"Play", "Garage"}) {
    EXPECT_FALSE(Pressable(name)) << name;
    // The touch is sent all the same, so the test covers the refusal and not just the greyed
    // state.
    Tap(name);
  }
  Frames(10);
  EXPECT_TRUE(loaded.empty());
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "MainScene");
  EXPECT_TRUE(Pressable("Quit"));
}

TEST_F(MainSceneTest, QuitEndsTheProgram) {
  Open();
  EXPECT_FALSE(Engine::QuitRequested());
  Tap("Quit");
  EXPECT_TRUE(Engine::QuitRequested());
}

}  // namespace
}  // namespace bv::test
