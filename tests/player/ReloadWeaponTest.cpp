#include "levels/GameFixture.h"
#include "platform/audio/ClipNames.h"
#include "platform/ui/UiImage.h"
#include "player/ReloadWeapon.h"

namespace bv::test {
namespace {

class ReloadWeaponTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // A half-second reload sound, so its start can be told from the reload's end.
    ClipLibrary clips;
    clips.Add(AudioClip(ClipNames::Reload, 22050, 1, std::vector<int16_t>(11025)));
    kit = std::make_unique<AudioKit>(std::make_unique<RecordingAudioBackend>(), std::move(clips));
    AudioKit::Install(kit.get());
    ring = Spawn({{"name", "Ring"},
                  {"components",
                   {{{"type", "RectTransform"}},
                    {{"type", "Image"}, {"fillMethod", 3}, {"fillAmount", 0}},
                    {{"type", "ReloadWeapon"}}}}});
    reload = ring->GetComponent<ReloadWeapon>();
    image = ring->GetComponent<UiImage>();
  }
  GameObject* ring = nullptr;
  ReloadWeapon* reload = nullptr;
  UiImage* image = nullptr;
};

TEST_F(ReloadWeaponTest, RingFillsOverTheReloadAndEmptiesWhenItEnds) {
  EXPECT_EQ(ReloadWeapon::Instanse.Get(), reload);
  EXPECT_TRUE(reload->IsFire());
  reload->Fire(1.0f);
  EXPECT_FALSE(reload->IsFire());
  // The sound waits so that it ends as the reload does: it starts 0.53 s in.
  ASSERT_EQ(kit->PendingClips(), 1u);
  kit->Update(0.52f);
  EXPECT_EQ(kit->PendingClips(), 1u);
  kit->Update(0.02f);
  EXPECT_EQ(Backend().Played(), std::vector<std::string>{ClipNames::Reload});
  Frames(30);
  EXPECT_NEAR(image->fillAmount, 0.5f, 0.03f);
  EXPECT_FALSE(reload->IsFire());
  Frames(34);
  EXPECT_TRUE(reload->IsFire());
  EXPECT_EQ(image->fillAmount, 0);
  EXPECT_EQ(reload->timers, 0);
}

}  // namespace
}  // namespace bv::test
