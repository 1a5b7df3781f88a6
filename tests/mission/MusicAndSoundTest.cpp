/*
 * Checks that the music and click-sound managers exist once, whichever scene comes first, and that
 * their calls control the right audio source. Each test loads a scene by index, runs one frame so
 * the managers can start, then works through their static instances.
 */
#include "frontend/MusicManager.h"
#include "frontend/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "tests/mission/MissionFixture.h"

namespace {

class MusicAndSoundTest : public MissionTest {
 protected:
  // Includes components on inactive objects but leaves out those about to be destroyed, so a
  // duplicate that has already given way is not counted.
  template <class T>
  size_t Live() const {
    size_t n = 0;
    for (T* c : engine->FindComponents<T>(true)) n += !c->Object().IsDestroyRequested();
    return n;
  }
};

TEST_F(MusicAndSoundTest, LoadingTheMenuThreeTimesLeavesOneOfEach) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  Frames(1);
  MusicManager* music = MusicManager::instance.Get();
  SoundManager* click = SoundManager::instance.Get();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(click, nullptr);
  for (int i = 0; i < 3; ++i) {
    engine->Scenes().Load("MainMenu");
    Frames(1);
  }
  EXPECT_EQ(Live<MusicManager>(), 1u);
  EXPECT_EQ(Live<SoundManager>(), 1u);
  // The count would also hold if a newcomer had replaced the first manager; the pointers rule that
  // out.
  EXPECT_EQ(MusicManager::instance.Get(), music);
  EXPECT_EQ(SoundManager::instance.Get(), click);
}

TEST_F(MusicAndSoundTest, LevelEnteredDirectlyMakesBothFromTheInterfaceTemplates) {
  // No menu scene is loaded beforehand, so the managers cannot have been carried over from it.
  ASSERT_TRUE(engine->Scenes().LoadNow(2));
  Frames(1);
  EXPECT_EQ(Live<MusicManager>(), 1u);
  EXPECT_EQ(Live<SoundManager>(), 1u);
  ASSERT_TRUE(MusicManager::instance);
  // The level paused the music as it started, which needs the source taken before that.
  ASSERT_TRUE(MusicManager::instance->gameMusic);
  EXPECT_TRUE(MusicManager::instance->gameMusic->IsPaused());
  EXPECT_TRUE(SoundManager::instance->buttonClick);
}

TEST_F(MusicAndSoundTest, StopPausesAndPlayGoesOn) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  Frames(1);
  ASSERT_TRUE(MusicManager::instance);
  MusicManager& music = *MusicManager::instance.Get();
  ASSERT_TRUE(music.gameMusic);
  eng::AudioSource& source = *music.gameMusic.Get();
  EXPECT_TRUE(source.IsPlaying());  // the music source starts by itself
  // Moves playback away from the start; otherwise resuming and starting over would look the same.
  RunFor(2);
  music.StopMusic();
  EXPECT_TRUE(source.IsPaused());
  const double pausedAt = source.Time();
  // The position must not advance during this second of pause.
  RunFor(1);
  music.PlayMusic();
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_NEAR(source.Time(), pausedAt, 1e-6);
}

TEST_F(MusicAndSoundTest, ClickPlaysTheClickSource) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  Frames(1);
  ASSERT_TRUE(SoundManager::instance);
  SoundManager& click = *SoundManager::instance.Get();
  ASSERT_TRUE(click.buttonClick);
  // Shows that the click source does not start by itself, so the playing state below comes from
  // ClickSound.
  EXPECT_FALSE(click.buttonClick->IsPlaying());
  click.ClickSound();
  EXPECT_TRUE(click.buttonClick->IsPlaying());
}

}  // namespace
