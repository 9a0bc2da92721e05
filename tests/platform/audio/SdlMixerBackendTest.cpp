/*
 * Exercises the SDL mixer backend without sound hardware by choosing SDL's audio driver through
 * its environment variable. An unknown driver name shows the fall back to silence, and SDL's dummy
 * driver gives a device that opens and accepts voices. The dummy tests share one backend with the
 * clips already loaded, so each starts by stopping whatever the last one left playing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "AudioTestSupport.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/SdlMixerBackend.h"

namespace bv {
namespace {

// Points SDL at one audio driver for the test and puts the old choice back after.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied into a string, since the pointer from getenv may not survive the setenv that follows.
    // An empty optional means the variable was unset, and the destructor then removes it rather
    // than leaving it blank.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    if (previous)
      setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> previous;
};

TEST(SdlMixerBackend, ImpossibleDriverFallsBackToSilenceWithOneInfoLine) {
  AudioDriver driver("no_such_audio_driver");
  test::LogCapture log;
  EXPECT_EQ(SdlMixerBackend::Open(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Info), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST(SdlMixerBackend, KitWithoutADeviceStillWorks) {
  AudioDriver driver("no_such_audio_driver");
  test::LogCapture log;
  std::unique_ptr<AudioKit> kit = AudioKit::CreateForDevice();
  ASSERT_NE(kit, nullptr);
  EXPECT_STREQ(kit->Backend().Name(), "silent");
  kit->PlayClip(ClipNames::TankShot);
  kit->PlayClip(ClipNames::Reload, 0.2f);
  kit->PlayMusic("menu");
  // One second carries the kit past the 0.2 s delay, so the delayed clip also goes through the
  // silent backend.
  kit->Update(1.0f);
  EXPECT_GT(kit->ClipLength(ClipNames::TankShot), 1.0f);
  EXPECT_EQ(log.Count(LogLevel::Info), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

// Opening and closing a device costs most of a tenth of a second, so the suite shares one.
class DummyDevice : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The driver choice is needed only while the device opens; the variable is restored when this
    // function returns.
    AudioDriver driver("dummy");
    // The suite owns the released pointer until TearDownTestSuite deletes it. Null means the
    // device didn't open, and SetUp then skips each test.
    shared = SdlMixerBackend::Open().release();
    if (shared)
      for (const AudioClip& clip : test::SharedClips().Clips()) shared->LoadClip(clip);
  }
  static void TearDownTestSuite() {
    delete shared;
    shared = nullptr;
  }
  void SetUp() override {
    if (!shared) GTEST_SKIP() << "SDL has no dummy audio driver here";
    backend = shared;
    backend->StopAllSounds();
  }
  static inline SdlMixerBackend* shared = nullptr;
  SdlMixerBackend* backend = nullptr;
};

TEST_F(DummyDevice, PlaysStopsAndForgetsVoices) {
  int engine = backend->Play(ClipNames::EngineIdle, 0.8f, true);
  // Voice numbers start at 1, because 0 is what Play returns when nothing could be started.
  ASSERT_GT(engine, 0);
  EXPECT_TRUE(backend->IsPlaying(engine));
  backend->SetVolume(engine, 0.2f);
  backend->Stop(engine);
  EXPECT_FALSE(backend->IsPlaying(engine));
  backend->Stop(engine);  // twice is harmless

  int a = backend->Play(ClipNames::EngineDriving, 1.0f, true);
  int b = backend->Play(ClipNames::PlaneEngine, 1.0f, true);
  EXPECT_NE(a, b);
  backend->StopAllSounds();
  EXPECT_FALSE(backend->IsPlaying(a));
  EXPECT_FALSE(backend->IsPlaying(b));
  EXPECT_EQ(backend->Play("not_loaded", 1.0f, false), 0);
}

TEST_F(DummyDevice, RunsOutOfChannelsGracefully) {
  // Looping voices never end by themselves, so each holds its channel until StopAllSounds and the
  // extra Play finds none free.
  for (int i = 0; i < SdlMixerBackend::kChannels; ++i)
    EXPECT_GT(backend->Play(ClipNames::EngineIdle, 1.0f, true), 0);
  EXPECT_EQ(backend->Play(ClipNames::TankShot, 1.0f, false), 0);
  backend->StopAllSounds();
  EXPECT_GT(backend->Play(ClipNames::TankShot, 1.0f, false), 0);
}

TEST_F(DummyDevice, SecondDeviceIsRefused) {
  test::LogCapture log;
  // The shared backend still has the device open. Unlike a missing driver, which is logged as
  // information, this is a warning.
  EXPECT_EQ(SdlMixerBackend::Open(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// Each sequencer is built at the device's own rate and handed over. The second replaces the first
// while music is muted, and a null one after the stop must be tolerated; these calls pass by not
// crashing.
TEST_F(DummyDevice, MusicStartsSwitchesAndStops) {
  backend->StartMusic(
      std::make_unique<MusicSequencer>(*MusicTrack::Find("menu"), backend->SampleRate()));
  backend->SetMusicMuted(true);
  backend->StartMusic(
      std::make_unique<MusicSequencer>(*MusicTrack::Find("battle"), backend->SampleRate()));
  backend->SetMusicMuted(false);
  backend->StopMusic();
  backend->StartMusic(nullptr);
  EXPECT_GT(backend->SampleRate(), 0);
}

}  // namespace
}  // namespace bv
