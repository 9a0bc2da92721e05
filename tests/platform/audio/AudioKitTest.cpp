/*
 * Checks AudioKit against a backend that records calls instead of making sound. The kit owns the
 * backend, and the tests keep a raw pointer to it to read which loads, plays and music changes got
 * through. Delayed clips and the ends of one-shot voices depend on Update, so tests move time by
 * calling it with chosen frame lengths. The last test covers the process-wide instance, which
 * falls back to a silent kit whenever no other is installed.
 */
#include <gtest/gtest.h>

#include <future>

#include "AudioTestSupport.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/MusicSequencer.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace bv {
namespace {

class AudioKitTest : public ::testing::Test {
 protected:
  // The raw pointer is taken before ownership moves into the kit and stays valid as long as the
  // kit does. Clear drops the load calls made during construction, so the first recorded call
  // belongs to the test.
  AudioKitTest() {
    auto backend = std::make_unique<RecordingAudioBackend>();
    recorder = backend.get();
    kit = std::make_unique<AudioKit>(std::move(backend), test::SharedClips());
    recorder->Clear();
  }
  std::vector<std::string> Played() const { return recorder->Played(); }
  // Frames of a fixed length, like the headless loop.
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) kit->Update(dt);
  }

  RecordingAudioBackend* recorder;
  std::unique_ptr<AudioKit> kit;
};

using Names = std::vector<std::string>;

TEST_F(AudioKitTest, EveryClipIsHandedToTheBackend) {
  RecordingAudioBackend* fresh = new RecordingAudioBackend();
  AudioKit other(std::unique_ptr<AudioBackend>(fresh), test::SharedClips());
  size_t loads = 0;
  // The comparison adds 1 for a load and 0 for any other call.
  for (const auto& call : fresh->Calls()) loads += call.what == "load";
  EXPECT_EQ(loads, test::SharedClips().Clips().size());
}

// Clips built on a worker: none reach the backend before they are ready; the first call that
// needs one waits for them, and a frame takes them as soon as they are done.
TEST_F(AudioKitTest, ClipsBuiltOnAWorkerReachTheBackendBeforeTheyAreNeeded) {
  auto loads = [](const RecordingAudioBackend& b) {
    size_t n = 0;
    for (const auto& call : b.Calls()) n += call.what == "load";
    return n;
  };
  const size_t all = test::SharedClips().Clips().size();
  {
    // The promise lets the test decide when the clips become ready, so the frames before and after
    // that moment can be told apart.
    std::promise<ClipLibrary> promise;
    auto* fresh = new RecordingAudioBackend();
    AudioKit late(std::unique_ptr<AudioBackend>(fresh), promise.get_future());
    // This frame must return without waiting: the value is set further down on the same thread, so
    // a blocking wait would never end.
    late.Update(0.02f);
    EXPECT_EQ(loads(*fresh), 0u);
    promise.set_value(test::SharedClips());
    late.Update(0.02f);
    EXPECT_EQ(loads(*fresh), all);
  }
  auto* fresh = new RecordingAudioBackend();
  AudioKit asked(std::unique_ptr<AudioBackend>(fresh),
                 std::async(std::launch::async, [] { return test::SharedClips(); }));
  // A length cannot be given without the clips, so this call waits for the worker, and all of them
  // have reached the backend by the time it returns.
  EXPECT_GT(asked.ClipLength(ClipNames::TankShot), 0.0f);
  EXPECT_EQ(loads(*fresh), all);
  asked.PlayClip(ClipNames::TankShot);
  size_t plays = 0;
  for (const auto& call : fresh->Calls()) plays += call.what == "play";
  EXPECT_EQ(plays, 1u);
}

TEST_F(AudioKitTest, PlaysAClipByName) {
  kit->PlayClip(ClipNames::TankShot, 0.0f, 0.5f);
  ASSERT_EQ(Played(), Names{"tank_shot_1"});
  EXPECT_FLOAT_EQ(recorder->Calls()[0].value, 0.5f);
  EXPECT_FALSE(recorder->Calls()[0].loop);
}

TEST_F(AudioKitTest, UnknownClipWarnsOnceAndPlaysNothing) {
  test::LogCapture log;
  kit->PlayClip("tank_shot_9");
  kit->PlayClip("tank_shot_9", 1.0f);
  // Zero is the handle for no voice. All three calls name the same missing clip, immediate,
  // delayed and looping, and share a single warning.
  EXPECT_EQ(kit->PlayVoice("tank_shot_9", 1.0f, true), 0);
  Frames(100);
  EXPECT_TRUE(Played().empty());
  // The delayed request for an unknown clip must not stay queued either.
  EXPECT_EQ(kit->PendingClips(), 0u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(kit->ClipLength("tank_shot_9"), 0.0f);
}

TEST_F(AudioKitTest, DelayedClipFiresAfterTheDelayAndNotBefore) {
  kit->PlayClip(ClipNames::Reload, 0.5f);
  Frames(24);  // 0.48 s
  EXPECT_TRUE(Played().empty());
  Frames(1);  // 0.50 s
  EXPECT_EQ(Played(), Names{"reloadWeapon"});
  Frames(50);
  EXPECT_EQ(Played().size(), 1u) << "fires once";
}

TEST_F(AudioKitTest, DelayedClipsWaitWhileThePauseHoldsTime) {
  kit->PlayClip(ClipNames::UiClick, 0.1f);
  Frames(100, 0.0f);
  EXPECT_TRUE(Played().empty());
  kit->Update(-1.0f);  // nonsense frame times do not move it either
  kit->Update(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(Played().empty());
  // Exactly the whole delay. Had the frame of -1 been counted, 0.1 s would not be enough; had the
  // NaN been added to the timer, no later comparison with it would succeed.
  kit->Update(0.1f);
  EXPECT_EQ(Played(), Names{"ui_click"});
}

TEST_F(AudioKitTest, DueClipsPlayInTheOrderAsked) {
  kit->PlayClip(ClipNames::StickmanHit1, 0.05f);
  kit->PlayClip(ClipNames::StickmanHit2, 0.01f);
  kit->PlayClip(ClipNames::UiClick);
  // One long frame makes both delayed clips due at once. They play in the order requested, 0.05 s
  // before 0.01 s, not by due time; the click had no delay and was played during its own call.
  kit->Update(1.0f);
  EXPECT_EQ(Played(), (Names{"ui_click", "stickman_hit_1", "stickman_hit_2"}));
}

TEST_F(AudioKitTest, ReloadSoundEndsWithTheReload) {
  // How the reload ring schedules it: start so the clip ends 0.03 s after the reload.
  const float reload = 2.0f;
  // With a clip of 0.55 s this gives 2.0 + 0.03 - 0.55 = 1.48 s.
  float delay = reload + 0.03f - kit->ClipLength(ClipNames::Reload);
  EXPECT_NEAR(kit->ClipLength(ClipNames::Reload), 0.55f, 0.001f);
  kit->PlayClip(ClipNames::Reload, delay);
  float t = 0;
  // The limit of 5 s ends the loop if the clip does not start.
  while (Played().empty() && t < 5) {
    kit->Update(0.01f);
    t += 0.01f;
  }
  // The start can be late by up to one step of 0.01 s; the extra 0.001 absorbs float rounding.
  EXPECT_NEAR(t + kit->ClipLength(ClipNames::Reload), reload + 0.03f, 0.011f);
}

TEST_F(AudioKitTest, ZeroNegativeOrNaNDelayPlaysAtOnce) {
  kit->PlayClip(ClipNames::UiClick, 0.0f);
  kit->PlayClip(ClipNames::UiClick, -0.3f);
  // Capturing starts after the zero and negative delays, so the one warning counted belongs to the
  // NaN.
  test::LogCapture log;
  kit->PlayClip(ClipNames::UiClick, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Played().size(), 3u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioKitTest, VolumeIsClamped) {
  // Out-of-range volumes are brought to the nearest bound: 3 becomes 1 and -1 becomes 0.
  kit->PlayClip(ClipNames::UiClick, 0.0f, 3.0f);
  kit->PlayClip(ClipNames::UiClick, 0.0f, -1.0f);
  EXPECT_EQ(recorder->Calls()[0].value, 1.0f);
  EXPECT_EQ(recorder->Calls()[1].value, 0.0f);
}

TEST_F(AudioKitTest, MutedSoundNeverReachesTheBackend) {
  int loop = kit->PlayVoice(ClipNames::EngineIdle, 1.0f, true);
  kit->PlayClip(ClipNames::Reload, 0.2f);
  kit->MuteSound();
  EXPECT_TRUE(kit->IsSoundMuted());
  EXPECT_FALSE(kit->IsVoicePlaying(loop)) << "muting stops what plays";
  // The loop started before muting was recorded as a play, so it is dropped for the later check to
  // see only what happens while muted.
  recorder->Clear();
  kit->PlayClip(ClipNames::TankShot);
  kit->PlayClip(ClipNames::MiniGun, 0.1f);
  EXPECT_EQ(kit->PlayVoice(ClipNames::EngineDriving, 1.0f, true), 0);
  // A full second at 0.02 s a frame, well past both delays of 0.2 s and 0.1 s.
  Frames(50);
  EXPECT_TRUE(Played().empty()) << "nor the clip delayed before muting";

  kit->UnmuteSound();
  EXPECT_FALSE(kit->IsSoundMuted());
  // Only the new request is heard: clips asked for before or during the mute do not come back.
  kit->PlayClip(ClipNames::TankShot);
  EXPECT_EQ(Played(), Names{"tank_shot_1"});
}

TEST_F(AudioKitTest, MusicPlaysStopsAndMutes) {
  kit->PlayMusic("battle");
  EXPECT_EQ(kit->MusicTrack(), "battle");
  EXPECT_EQ(recorder->MusicTrack(), "battle");
  ASSERT_NE(recorder->Music(), nullptr);
  EXPECT_EQ(recorder->Music()->SampleRate(), recorder->SampleRate());

  // Playing the current track again adds no entry to the call list checked at the end.
  kit->PlayMusic("battle");  // already playing: not restarted
  kit->MuteMusic();
  EXPECT_TRUE(kit->IsMusicMuted());
  EXPECT_TRUE(recorder->MusicMuted());
  kit->PlayMusic("menu");  // a track may start muted and be heard once unmuted
  kit->UnmuteMusic();
  EXPECT_FALSE(recorder->MusicMuted());
  kit->StopMusic();
  // Stopping with nothing playing is not passed on, so the list below holds a single stopMusic.
  kit->StopMusic();
  EXPECT_EQ(kit->MusicTrack(), "");

  std::vector<std::string> calls;
  for (const auto& c : recorder->Calls()) calls.push_back(c.what + ":" + c.name);
  // The backend gets one muteMusic call for muting and another for unmuting, so the name appears
  // twice.
  EXPECT_EQ(calls, (Names{"music:battle", "muteMusic:", "music:menu", "muteMusic:", "stopMusic:"}));
}

TEST_F(AudioKitTest, MutingSoundLeavesMusicAlone) {
  kit->PlayMusic("menu");
  kit->MuteSound();
  EXPECT_EQ(recorder->MusicTrack(), "menu");
  EXPECT_FALSE(kit->IsMusicMuted());
}

TEST_F(AudioKitTest, UnknownTrackWarnsAndKeepsTheCurrentOne) {
  kit->PlayMusic("menu");
  // The capture begins after the valid track has started, so the warning counted comes from the
  // unknown one.
  test::LogCapture log;
  kit->PlayMusic("polka");
  EXPECT_EQ(kit->MusicTrack(), "menu");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(AudioKitTest, OneShotVoicesEndAfterTheirLengthLoopsRunUntilStopped) {
  int shot = kit->PlayVoice(ClipNames::StickmanHit1, 1.0f, false);
  int engine = kit->PlayVoice(ClipNames::EngineIdle, 1.0f, true);
  EXPECT_TRUE(kit->IsVoicePlaying(shot));
  Frames(10);  // 0.2 s of a 0.25 s clip
  EXPECT_TRUE(kit->IsVoicePlaying(shot));
  // Fifteen frames in all, 0.3 s, which is past the clip's 0.25 s.
  Frames(5);
  EXPECT_FALSE(kit->IsVoicePlaying(shot));
  Frames(500);
  EXPECT_TRUE(kit->IsVoicePlaying(engine));
  kit->StopVoice(engine);
  // Stopping a voice that has already ended, or handle 0, is allowed and does nothing, so callers
  // need not track whether a voice still plays.
  kit->StopVoice(engine);
  kit->StopVoice(0);
  EXPECT_FALSE(kit->IsVoicePlaying(engine));
  EXPECT_FALSE(kit->IsVoicePlaying(0));
}

TEST(AudioKitInstance, SilentUntilInstalledAndBackAfter) {
  // The reference is kept to compare addresses later: the same fallback object has to return, not
  // a new one.
  AudioKit& fallback = AudioKit::Instance();
  EXPECT_STREQ(fallback.Backend().Name(), "silent");
  fallback.PlayClip(ClipNames::TankShot);  // harmless

  {
    // The inner scope destroys the kit while it is still installed.
    AudioKit mine(std::make_unique<RecordingAudioBackend>(), test::SharedClips());
    AudioKit::Install(&mine);
    EXPECT_EQ(&AudioKit::Instance(), &mine);
  }
  // A destroyed kit uninstalls itself rather than leave a dangling instance.
  EXPECT_EQ(&AudioKit::Instance(), &fallback);

  AudioKit other(nullptr, test::SharedClips());  // no backend given: silent
  EXPECT_STREQ(other.Backend().Name(), "silent");
  // Here the kit stays alive, so the return to the fallback comes from installing null rather than
  // from destruction.
  AudioKit::Install(&other);
  AudioKit::Install(nullptr);
  EXPECT_EQ(&AudioKit::Instance(), &fallback);
}

}  // namespace
}  // namespace bv
