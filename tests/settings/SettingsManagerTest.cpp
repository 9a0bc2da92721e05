/*
 * Drives the settings service through its whole life: it starts from stored or default values,
 * passes them to the audio kit, and then answers settings events by flipping, storing and applying
 * one value at a time. A test that needs stored values writes them before NewSettings, because the
 * service takes them up when it starts. Events are then raised through EventManager, and the
 * result is compared in the component's fields, the store and the kit. The store, the kit and the
 * Instance are shared state reached from all of these.
 */
#include <algorithm>

#include "core/Data_LoaderController.h"
#include "core/EventManager.h"
#include "levels/GameFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipNames.h"
#include "player/MoveTanksController.h"
#include "settings/SettingsManager.h"

namespace bv::test {
namespace {

using Store = Data_LoaderController;

class SettingsManagerTest : public GameFixture {
 protected:
  // Builds the service from scene data, so MusicName is filled the way a scene file fills it. Each
  // call makes a further object, which the duplicate test relies on.
  SettingsManager* NewSettings() {
    return Spawn({{"name", "Settings"},
                  {"components", {{{"type", "SettingsManager"}, {"MusicName", tracks}}}}})
        ->GetComponent<SettingsManager>();
  }
  // Membership is enough here, because the tests do not fix which of the listed tracks gets
  // picked.
  bool IsTrack(const std::string& name) const {
    return std::find(tracks.begin(), tracks.end(), name) != tracks.end();
  }
  std::vector<std::string> tracks = {"menu", "battle"};
};

TEST_F(SettingsManagerTest, FirstStartStoresTheDefaultsAndStartsATrack) {
  SettingsManager* settings = NewSettings();
  // The whole save text is compared, so the order of the keys counts too. Within a section,
  // entries are key&value joined by |, and a true flag is stored as 1.
  EXPECT_EQ(
      prefs.GetString("SaveData"),
      R"({"s":"ControllSetting&joistick","i":"SoundEnable&1|MusicEnable&1|AimEnable&1","f":""})");
  EXPECT_TRUE(settings->sound);
  EXPECT_TRUE(settings->music);
  EXPECT_TRUE(settings->aim);
  EXPECT_EQ(settings->controller, Settings::joistick);
  EXPECT_TRUE(IsTrack(kit->MusicTrack())) << kit->MusicTrack();
  EXPECT_EQ(SettingsManager::Instance.Get(), settings);
}

struct StoredAudio {
  bool sound, music;
};

class SettingsStartUpTest : public SettingsManagerTest,
                            public ::testing::WithParamInterface<StoredAudio> {};

// The kit starts every run unmuted; the stored switches must reach it before anything plays.
TEST_P(SettingsStartUpTest, StoredSoundAndMusicFlagsReachTheAudioKit) {
  // Both flags go into the store before the service exists; written later, they would not test the
  // start-up path.
  Store::SetBool("SoundEnable", GetParam().sound);
  Store::SetBool("MusicEnable", GetParam().music);
  SettingsManager* settings = NewSettings();
  EXPECT_EQ(settings->sound, GetParam().sound);
  EXPECT_EQ(settings->music, GetParam().music);
  // Muting is the inverse of the stored flag. For {true, false} the sound stays unmuted, the music
  // is muted and no track is named.
  EXPECT_EQ(kit->IsSoundMuted(), !GetParam().sound);
  EXPECT_EQ(kit->IsMusicMuted(), !GetParam().music);
  EXPECT_EQ(Backend().MusicMuted(), !GetParam().music);
  EXPECT_EQ(kit->MusicTrack().empty(), !GetParam().music);
}

// All four combinations run, so a switch wired to the other one's flag fails in the two mixed
// cases.
INSTANTIATE_TEST_SUITE_P(Flags, SettingsStartUpTest,
                         ::testing::Values(StoredAudio{true, true}, StoredAudio{false, true},
                                           StoredAudio{true, false}, StoredAudio{false, false}));

TEST_F(SettingsManagerTest, SoundToggleStoresTheFlagAndMutesTheKit) {
  SettingsManager* settings = NewSettings();
  // The flag starts on by default, so the first event turns it off and the second brings it back.
  EventManager::SoundEditSetting();
  EXPECT_FALSE(settings->sound);
  EXPECT_FALSE(Store::GetBool("SoundEnable"));
  EXPECT_TRUE(kit->IsSoundMuted());
  EventManager::SoundEditSetting();
  EXPECT_TRUE(settings->sound);
  EXPECT_TRUE(Store::GetBool("SoundEnable"));
  EXPECT_FALSE(kit->IsSoundMuted());
}

TEST_F(SettingsManagerTest, MusicOffStopsAndMutesAndMusicOnStartsAFreshTrack) {
  SettingsManager* settings = NewSettings();
  EventManager::MusicEditSetting();
  EXPECT_FALSE(settings->music);
  EXPECT_FALSE(Store::GetBool("MusicEnable"));
  EXPECT_TRUE(kit->MusicTrack().empty());
  EXPECT_TRUE(kit->IsMusicMuted());
  // Forgets the calls recorded so far, so a "music" call found below can only come from switching
  // the music back on.
  Backend().Clear();
  EventManager::MusicEditSetting();
  EXPECT_TRUE(settings->music);
  EXPECT_TRUE(Store::GetBool("MusicEnable"));
  EXPECT_FALSE(kit->IsMusicMuted());
  EXPECT_TRUE(IsTrack(kit->MusicTrack()));
  // The track was started again, not just unmuted.
  auto calls = Backend().Calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](auto& c) { return c.what == "music"; }));
}

TEST_F(SettingsManagerTest, AimToggleStoresTheFlag) {
  SettingsManager* settings = NewSettings();
  EventManager::AimEditSetting();
  EXPECT_FALSE(settings->aim);
  EXPECT_FALSE(Store::GetBool("AimEnable"));
}

TEST_F(SettingsManagerTest, TwoControlSwitchesBringBackTheScheme) {
  SettingsManager* settings = NewSettings();
  EventManager::ControllEditSetting();
  EXPECT_EQ(settings->controller, Settings::screenSwipe);
  EXPECT_EQ(Store::GetString("ControllSetting"), "screenSwipe");
  EventManager::ControllEditSetting();
  EXPECT_EQ(settings->controller, Settings::joistick);
  EXPECT_EQ(Store::GetString("ControllSetting"), "joistick");
}

TEST_F(SettingsManagerTest, AnUnknownStoredSchemeReadsAsSwipeAndIsRepairedByTheNextSwitch) {
  // The capital J keeps this from matching "joistick", so the value falls to swipe. The next
  // switch goes from swipe to joistick and writes the known spelling over the bad one.
  Store::SetString("ControllSetting", "Joistick");
  SettingsManager* settings = NewSettings();
  EXPECT_EQ(settings->controller, Settings::screenSwipe);
  EventManager::ControllEditSetting();
  EXPECT_EQ(Store::GetString("ControllSetting"), "joistick");
}

// The player's tank idles with its engine loop only while sound is on.
TEST_F(SettingsManagerTest, SoundToggleBringsTheTankEngineLoopInLine) {
  // The engine loops need clips under these names, so this test swaps in its own kit. 2205 samples
  // at 22050 Hz give a tenth of a second of silence.
  ClipLibrary clips;
  clips.Add(AudioClip(ClipNames::EngineIdle, 22050, 1, std::vector<int16_t>(2205, 0)));
  clips.Add(AudioClip(ClipNames::EngineDriving, 22050, 1, std::vector<int16_t>(2205, 0)));
  // Uninstalls the old kit first, because the assignment below destroys it while the global
  // pointer would still refer to it.
  AudioKit::Install(nullptr);
  kit = std::make_unique<AudioKit>(std::make_unique<RecordingAudioBackend>(), std::move(clips));
  AudioKit::Install(kit.get());
  NewSettings();
  auto* tank = GameObject::Create("Tank")->AddComponent<MoveTanksController>();
  Frames(1);
  ASSERT_TRUE(tank->engineIdle->IsPlaying());
  EventManager::SoundEditSetting();
  EXPECT_FALSE(tank->engineIdle->IsPlaying());
  EventManager::SoundEditSetting();
  EXPECT_TRUE(tank->engineIdle->IsPlaying());
}

// Other listeners of a settings event read the new value from the service.
class SoundListener : public Behaviour {
 public:
  // Starts as true, so a false value proves that Heard ran and saw the switched-off setting.
  bool heard = true;
  void OnEnable() override {
    EventManager::SoundSetting.Subscribe(
        EventManager::SoundSettingAction::Bind<&SoundListener::Heard>(this));
  }
  void OnDisable() override {
    EventManager::SoundSetting.Unsubscribe(
        EventManager::SoundSettingAction::Bind<&SoundListener::Heard>(this));
  }
  // Reads the setting back from the service, so the result depends on the service having handled
  // the event first.
  void Heard() { heard = SettingsManager::Instance->sound; }
};

TEST_F(SettingsManagerTest, HandlesEachEventBeforeLaterListenersAndOnlyWhileEnabled) {
  SettingsManager* settings = NewSettings();
  // Created after the service, so it subscribes later. Were it called first, it would still read
  // true and the check below would fail.
  auto* listener = GameObject::Create("Listener")->AddComponent<SoundListener>();
  EventManager::SoundEditSetting();
  EXPECT_FALSE(listener->heard);

  // The event raised while the service is disabled must be lost, not saved up: aim stays true, and
  // the one event after enabling turns it false.
  settings->SetEnabled(false);
  EventManager::AimEditSetting();
  EXPECT_TRUE(settings->aim);
  settings->SetEnabled(true);
  EventManager::AimEditSetting();
  EXPECT_FALSE(settings->aim);
}

TEST_F(SettingsManagerTest, ASecondServiceRemovesItsObjectAndKeepsTheFirst) {
  SettingsManager* first = NewSettings();
  // Held by Ref because the object is about to be destroyed; the Ref then tests false, where a raw
  // pointer would dangle.
  Ref<GameObject> second = NewSettings()->gameObject();
  Frames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(SettingsManager::Instance.Get(), first);
  // A leftover subscription from the second service would show up here as a count of 2.
  EXPECT_EQ(EventManager::SoundSetting.Count(), 1u);
}

}  // namespace
}  // namespace bv::test
