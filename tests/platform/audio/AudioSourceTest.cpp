/*
 * Plays AudioSource components against an AudioKit whose backend records calls instead of making
 * sound. The fixture puts the kit in place for the whole engine, so a source created on a game
 * object reaches the same recorder that the test reads. Tests then step frames and compare either
 * the source's own IsPlaying or the recorded sequence of play, stop and volume calls.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioKit.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

namespace bv {
namespace {

class AudioSourceTest : public test::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    auto backend = std::make_unique<RecordingAudioBackend>();
    // The kit takes ownership of the backend on the next line, so this borrowed pointer is valid
    // only while the kit lives.
    recorder = backend.get();
    kit = std::make_unique<AudioKit>(std::move(backend), test::SharedClips());
    // Empties the record after the kit is built, so the exact call lists compared below hold only
    // what the test caused.
    recorder->Clear();
    AudioKit::Install(kit.get());
    Engine::AddSystem(&system);
  }
  void TearDown() override {
    Engine::RemoveSystem(&system);
    EngineFixture::TearDown();
    Time::SetTimeScale(1);
    // The kit is uninstalled last, so objects torn down by the base fixture can still reach it
    // when they stop their voices.
    AudioKit::Install(nullptr);
  }
  AudioSource* Source(const char* clip, bool loop) {
    auto* s = GameObject::Create("tank")->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }

  AudioSystem system;
  RecordingAudioBackend* recorder = nullptr;
  std::unique_ptr<AudioKit> kit;
};

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
  AudioSource* engine = Source(ClipNames::EngineIdle, true);
  EXPECT_FALSE(engine->IsPlaying());
  engine->Play();
  // At 60 frames a second this is five seconds, more than two rounds of the two-second idle clip,
  // so a loop that ended after one pass would show.
  Frames(300);
  EXPECT_TRUE(engine->IsPlaying());
  engine->Stop();
  EXPECT_FALSE(engine->IsPlaying());
  engine->Stop();
}

TEST_F(AudioSourceTest, OneShotEndsByItself) {
  AudioSource* hit = Source(ClipNames::StickmanHit1, false);
  hit->Play();
  EXPECT_TRUE(hit->IsPlaying());
  Frames(20);  // a third of a second, longer than the clip
  EXPECT_FALSE(hit->IsPlaying());
}

TEST_F(AudioSourceTest, PlayAgainRestartsRatherThanLayers) {
  AudioSource* engine = Source(ClipNames::EngineDriving, true);
  engine->Play();
  engine->Play();
  int playing = 0;
  // Counts voices left sounding: play, stop, play sums to 1, while two layered plays would sum to
  // 2.
  for (const auto& c : recorder->Calls())
    playing += c.what == "play" ? 1 : c.what == "stop" ? -1 : 0;
  EXPECT_EQ(playing, 1);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectStopsIt) {
  AudioSource* a = Source(ClipNames::EngineIdle, true);
  AudioSource* b = Source(ClipNames::PlaneEngine, true);
  a->Play();
  b->Play();
  a->gameObject()->SetActive(false);
  EXPECT_FALSE(a->IsPlaying());
  Engine::Destroy(b->gameObject());
  // The destroyed object gets a frame to go away before its stop is counted; the deactivated one
  // must fall silent at once.
  Frames(1);
  size_t stops = 0;
  for (const auto& c : recorder->Calls()) stops += c.what == "stop";
  EXPECT_EQ(stops, 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  auto* go = GameObject::Create("plane");
  // Deactivated before the component is added, so the fields can be set before the source is first
  // enabled.
  go->SetActive(false);
  auto* s = go->AddComponent<AudioSource>();
  s->clip = ClipNames::PlaneEngine;
  s->loop = true;
  s->playOnAwake = true;
  EXPECT_FALSE(s->IsPlaying());
  go->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndClipChangesReachThePlayingVoice) {
  AudioSource* s = Source(ClipNames::EngineIdle, true);
  s->Play();
  s->SetVolume(0.25f);
  s->SetClip(ClipNames::EngineDriving);
  EXPECT_TRUE(s->IsPlaying());
  std::vector<std::string> calls;
  for (const auto& c : recorder->Calls()) calls.push_back(c.what + ":" + c.name);
  EXPECT_EQ(calls, (std::vector<std::string>{"play:engine_idle", "volume:engine_idle",
                                             "stop:engine_idle", "play:engine_driving"}));
  // The restarted voice must carry the volume set earlier, not the default.
  EXPECT_FLOAT_EQ(recorder->Calls().back().value, 0.25f);
}

TEST_F(AudioSourceTest, MutedKitKeepsSourcesQuiet) {
  kit->MuteSound();
  AudioSource* s = Source(ClipNames::EngineIdle, true);
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, RegisteredWithItsFields) {
  Component* c = GameObject::Create("x")->AddComponent("AudioSource");
  ASSERT_NE(dynamic_cast<AudioSource*>(c), nullptr);
}

// At 0.02 s a frame, the paused stretch covers 2 s of real time without using up the delay. After
// that 24 frames make 0.48 s, just short of 0.5, and two more make 0.52. Frame 25 lands on the
// boundary, where rounding could decide, so it isn't checked alone.
TEST_F(AudioSourceTest, FrameLoopFiresDelayedClipsOnGameTime) {
  kit->PlayClip(ClipNames::Reload, 0.5f);
  Time::SetTimeScale(0);
  Frames(100, 0.02f);
  EXPECT_TRUE(recorder->Played().empty()) << "paused";
  Time::SetTimeScale(1);
  Frames(24, 0.02f);
  EXPECT_TRUE(recorder->Played().empty());
  Frames(2, 0.02f);
  EXPECT_EQ(recorder->Played(), std::vector<std::string>{"reloadWeapon"});
}

TEST_F(AudioSourceTest, EngineResetSilencesTheKit) {
  Source(ClipNames::EngineIdle, true)->Play();
  kit->PlayClip(ClipNames::Reload, 1.0f);
  Engine::Reset();
  EXPECT_EQ(kit->PendingClips(), 0u);
}

}  // namespace
}  // namespace bv
