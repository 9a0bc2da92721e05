#include "levels/GameFixture.h"
#include "settings/SettingsManager.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

// The real main menu's settings screen, driven by taps.
class SettingPanelControllerTest : public GameFixture {
 protected:
  void Open() {
    ASSERT_TRUE(SceneManager::LoadScene("MainScene"));
    Frames(3);
    Tap("Settings");
    ASSERT_TRUE(GameObject::Find("SettingsPanel"));
  }
};

TEST_F(SettingPanelControllerTest, EachToggleIsStoredAndShownAtOnce) {
  Open();
  ASSERT_TRUE(SettingsManager::Instance);
  Tap("Toggle");  // the first row: sound
  EXPECT_FALSE(SettingsManager::Instance->sound);
  EXPECT_EQ(Store::GetInt("SoundEnable"), 0);
  EXPECT_TRUE(GameObject::Find("Off"));
  Tap("Toggle");
  EXPECT_TRUE(SettingsManager::Instance->sound);
  EXPECT_EQ(Store::GetInt("SoundEnable"), 1);
  Tap("Close");
  EXPECT_FALSE(GameObject::Find("SettingsPanel"));
}

}  // namespace
}  // namespace bv::test
