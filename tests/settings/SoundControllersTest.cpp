/*
 * Runs the same two checks over six sound cues: a cue draws from its own clip list, and an empty
 * list plays nothing. Each Cue parameter pairs a list with its play method through member
 * pointers, so one test body serves them all. The fixture installs a kit with a recording backend,
 * and the tests read back which clips reached it. A last test covers which component the shared
 * Instance refers to.
 */
#include <set>

#include "levels/GameFixture.h"
#include "platform/audio/AudioClip.h"
#include "settings/SoundControllers.h"

namespace bv::test {
namespace {

// Each cue with the list it draws from.
struct Cue {
  const char* name;
  // A pointer to a member, not to a list: it is applied to whichever SoundControllers object the
  // test creates.
  std::vector<std::string> SoundControllers::*clips;
  void (SoundControllers::*play)();
};
// GoogleTest finds this overload and prints the cue's name in failure messages instead of the raw
// bytes of the struct.
inline void PrintTo(const Cue& c, std::ostream* os) { *os << c.name; }

class SoundControllersTest : public GameFixture, public ::testing::WithParamInterface<Cue> {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ClipLibrary clips;
    for (const char* name : {"a", "b", "c", "other"})
      clips.Add(AudioClip(name, 44100, 1, std::vector<int16_t>(64)));
    // The library is moved into the kit, so every clip has to be added before this step.
    kit = std::make_unique<AudioKit>(std::make_unique<RecordingAudioBackend>(), std::move(clips));
    AudioKit::Install(kit.get());
  }
  // The component is added without scene data, so its lists are empty until a test fills them.
  static SoundControllers* NewCues() {
    return GameObject::Create("Sounds")->AddComponent<SoundControllers>();
  }
};

TEST_P(SoundControllersTest, PlaysEveryClipOfItsOwnListAndNoOther) {
  const Cue& cue = GetParam();
  SoundControllers* sounds = NewCues();
  // Every other list holds a clip this cue must never pick.
  for (auto list :
       {&SoundControllers::HitSoundEnemyStickman, &SoundControllers::KillSoundEnemyStickman,
        &SoundControllers::FireSoundGunStickman, &SoundControllers::ExplodeSoundRpg,
        &SoundControllers::ExplodeSoundShellTank, &SoundControllers::ExplodeSoundMine})
    sounds->*list = {"other"};
  // Must follow the loop, which has just put "other" into this cue's own list as well.
  sounds->*cue.clips = {"a", "b", "c"};

  // With an even draw, the chance that 60 plays miss one given clip of three is (2/3)^60, about 3
  // in 100 billion, so the check for all three is dependable.
  for (int i = 0; i < 60; ++i) (sounds->*cue.play)();
  const std::vector<std::string> played =
      static_cast<RecordingAudioBackend&>(kit->Backend()).Played();
  // One clip per call: a silent or doubled play changes this count even when the set of names
  // below is right.
  ASSERT_EQ(played.size(), 60u);
  EXPECT_EQ(std::set<std::string>(played.begin(), played.end()),
            (std::set<std::string>{"a", "b", "c"}));
}

TEST_P(SoundControllersTest, AnEmptyListStaysQuiet) {
  const Cue& cue = GetParam();
  SoundControllers* sounds = NewCues();
  (sounds->*cue.play)();
  EXPECT_TRUE(static_cast<RecordingAudioBackend&>(kit->Backend()).Played().empty());
}

// A new cue needs an entry here and its list in the loop above. The last argument turns the name
// into the test's suffix, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cues, SoundControllersTest,
    ::testing::Values(
        Cue{"HitSoundStickman", &SoundControllers::HitSoundEnemyStickman,
            &SoundControllers::HitSoundStickman},
        Cue{"KillSoundStickman", &SoundControllers::KillSoundEnemyStickman,
            &SoundControllers::KillSoundStickman},
        Cue{"FireSoundStickmanGun", &SoundControllers::FireSoundGunStickman,
            &SoundControllers::FireSoundStickmanGun},
        Cue{"ExplodeRpg", &SoundControllers::ExplodeSoundRpg, &SoundControllers::ExplodeRpg},
        Cue{"ExplodeShellTank", &SoundControllers::ExplodeSoundShellTank,
            &SoundControllers::ExplodeShellTank},
        Cue{"ExplodeMine", &SoundControllers::ExplodeSoundMine, &SoundControllers::ExplodeMine}),
    [](const auto& info) { return std::string(info.param.name); });

using SoundControllersInstanceTest = GameFixture;

// The first component still exists when the second takes over the Instance, the reverse of the
// settings service, where the first one stays.
TEST_F(SoundControllersInstanceTest, TheNewestBattlesCuesWin) {
  auto* first = GameObject::Create("Sounds")->AddComponent<SoundControllers>();
  EXPECT_EQ(SoundControllers::Instance.Get(), first);
  auto* second = GameObject::Create("Sounds")->AddComponent<SoundControllers>();
  EXPECT_EQ(SoundControllers::Instance.Get(), second);
}

}  // namespace
}  // namespace bv::test
