/*
 * Exercises audio sources through play, pause, stop, looping, one-shots and scene changes, without
 * any real sound output. Playback position follows the engine's real clock and advances with
 * frames, so tests step in fixed amounts and compare positions exactly. The system's journal gets
 * an entry for each sound that starts, while PlayingCount tells what is still sounding; the tests
 * use both to tell a resumed sound from a new one.
 */
#include "tests/audio/AudioFixture.h"

namespace {

using eng::AssetId;

// Real seconds from Play until the source stops, stepping frames of `dt`; -1 when still playing after `limit`.
double PlayLength(eng::Engine& engine, eng::AudioSource& s, double dt, double limit = 5) {
  const double start = engine.time().realTime;
  s.Play();
  // The state is read once per frame, so a result is a whole number of steps. The lengths tested
  // below are multiples of the 0.05 step, which is why they can be compared closely.
  while (engine.time().realTime - start < limit) {
    engine.Frame(dt);
    if (!s.IsPlaying()) return engine.time().realTime - start;
  }
  return -1;
}

TEST_F(AudioTest, ClipPlaysForItsLengthOverPitchOnTheRealClock) {
  struct Case {
    const char* clip;
    float pitch;
    double timeScale;
    double seconds;
  };
  // Expected time is clip length over the size of the pitch: the 2 s "music" at 0.5 takes 4 s, and
  // a pitch of -1 takes as long as 1. The longest case must stay below the five-second limit of
  // PlayLength.
  const std::vector<Case> cases = {
      {"shot", 1, 1, 0.5}, {"shot", 2, 1, 0.25}, {"shot", -1, 1, 0.5}, {"music", 0.5f, 1, 4.0},
      {"shot", 1, 0, 0.5},    // a paused game lets the sound play out
      {"shot", 1, 0.25, 0.5},  // slow motion does not stretch it
  };
  for (const auto& c : cases) {
    eng::AudioSource* s = Source("Speaker", c.clip);
    s->pitch = c.pitch;
    eng::Time::SetTimeScale(c.timeScale);
    EXPECT_NEAR(PlayLength(*engine, *s, 0.05), c.seconds, 1e-6) << c.clip << " pitch " << c.pitch << " scale "
                                                                        << c.timeScale;
  }
}

TEST_F(AudioTest, PauseHoldsThePlaceAndPlayOrUnPauseGoesOn) {
  eng::AudioSource* s = Source("Music", "music");
  s->Play();
  RunFor(0.5, 0.05);
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(s->IsPaused());
  RunFor(5, 0.05);  // longer than the clip: paused time does not count
  EXPECT_NEAR(s->Time(), 0.5, 1e-6);
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  RunFor(0.5, 0.05);
  s->Pause();
  s->Play();  // play of a paused source goes on too
  EXPECT_TRUE(s->IsPlaying());
  // Played time is now 0.5 + 0.5 + 0.95 = 1.95 of 2 seconds, and the next step of 0.05 ends the
  // clip.
  RunFor(0.95, 0.05);
  EXPECT_TRUE(s->IsPlaying());
  RunFor(0.05, 0.05);
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(audio->Journal().size(), 1u);  // resuming is not a new sound
}

TEST_F(AudioTest, PlayWhilePlayingStartsAgainAndStopEndsIt) {
  eng::AudioSource* s = Source("Gun", "shot");
  s->Play();
  RunFor(0.4, 0.05);
  s->Play();
  EXPECT_NEAR(s->Time(), 0, 1e-9);
  // 0.8 seconds since the first Play, more than the clip's 0.5, but only 0.4 since the restart.
  RunFor(0.4, 0.05);
  EXPECT_TRUE(s->IsPlaying());
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FALSE(s->IsPaused());
  s->UnPause();  // nothing to go on with
  EXPECT_FALSE(s->IsPlaying());
  // Unlike a resume, a restart counts as a new sound.
  EXPECT_EQ(audio->Journal().size(), 2u);
  EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, LoopingClipKeepsPlayingAndWraps) {
  eng::AudioSource* s = Source("Engine Hum", "shot");
  s->loop = true;
  s->Play();
  RunFor(1.2, 0.05);
  EXPECT_TRUE(s->IsPlaying());
  // 1.2 seconds are two full rounds of 0.5 and 0.2 of the third.
  EXPECT_NEAR(s->Time(), 0.2, 1e-6);
  s->loop = false;  // the current round is the last
  // From 0.2 this reaches 0.45, still inside the round; the next 0.05 completes it.
  RunFor(0.25, 0.05);
  EXPECT_TRUE(s->IsPlaying());
  RunFor(0.05, 0.05);
  EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PlayOnAwakePlaysOnEachEnableAndHidingStops) {
  eng::SceneObject* blastCam = engine->CreateObject("Blast Cam");
  // The object is hidden before the source is added, so play-on-awake has nothing to act on until
  // SetActive(true). The Source() helper is no use here because it turns that option off.
  blastCam->SetActive(false);
  auto* s = blastCam->AddComponent<eng::AudioSource>();
  s->clip = {"audio", "music"};
  EXPECT_TRUE(audio->Journal().empty());
  blastCam->SetActive(true);  // the blast sound plays when its camera is shown
  EXPECT_TRUE(s->IsPlaying());
  Frames(3);
  blastCam->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  // Refused with a log line and no journal entry, so the count of 2 below comes from the two
  // activations alone.
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(eng::Log::Count("AudioSource on \"Blast Cam\": cannot play while disabled"), 1);
  blastCam->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  ASSERT_EQ(audio->Journal().size(), 2u);
  EXPECT_EQ(audio->Journal()[1].source, "Blast Cam");
}

TEST_F(AudioTest, SourceWithoutClipPlaysNothing) {
  eng::AudioSource* s = Source("Empty", "");
  // The helper fills in a clip reference, so it is reset here to get a source with none.
  s->clip = {};
  s->Play();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(audio->Journal().empty());
}

TEST_F(AudioTest, OneShotsOfASourceAreJournaledApartFromItsClipAndEndWithStop) {
  Listener();
  eng::AudioSource* s = Source("Rifle", "music", {0, 0, 0});
  s->volume = 0.5f;
  s->PlayOneShot(AssetId{"audio", "shot"}, 0.6f);
  s->PlayOneShot(AssetId{"audio", "click"});
  // IsPlaying speaks only for the source's own clip; its one-shots show up in PlayingCount.
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(audio->PlayingCount(), 2);
  ASSERT_EQ(audio->Journal().size(), 2u);
  const auto& shot = audio->Journal()[0];
  EXPECT_EQ(shot.clip, (AssetId{"audio", "shot"}));
  EXPECT_EQ(shot.source, "Rifle");
  // Source volume times one-shot volume, 0.5 * 0.6. Listener and source share one spot, so
  // distance takes nothing off.
  EXPECT_FLOAT_EQ(shot.volume, 0.3f);
  EXPECT_FLOAT_EQ(shot.heardVolume, 0.3f);
  EXPECT_TRUE(shot.oneShot);
  Frames(7, 0.05);  // 0.35 s: the click is over, the shot goes on
  EXPECT_EQ(audio->PlayingCount(), 1);
  s->Stop();
  EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, MutedSourcePlaysOnUnheard) {
  Listener();
  eng::AudioSource* s = Source("Radio", "shot");
  s->mute = true;
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  // Muting does not keep the sound out of the journal; it is entered with the flag set and a heard
  // volume of 0.
  EXPECT_TRUE(audio->Journal().back().mute);
  EXPECT_EQ(audio->Journal().back().heardVolume, 0.f);
}

TEST_F(AudioTest, DestroyedSourceFallsSilent) {
  eng::AudioSource* s = Source("Crate", "music");
  s->Play();
  s->PlayOneShot(AssetId{"audio", "shot"});
  engine->Destroy(&s->Object());
  Frames(1);
  // Both the clip and the one-shot end with their source, counted after a frame has run.
  EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, SceneFileSourcesPlayOnLoadAndFreeOneShotsEndWithTheScene) {
  ASSERT_TRUE(engine->Scenes().LoadNow(0));
  auto* radio = engine->Find("Radio")->GetComponent<eng::AudioSource>();
  ASSERT_NE(radio, nullptr);
  EXPECT_TRUE(radio->loop);
  EXPECT_FLOAT_EQ(radio->minDistance, 2);
  EXPECT_TRUE(radio->IsPlaying());
  EXPECT_FALSE(engine->Find("Door")->GetComponent<eng::AudioSource>()->IsPlaying());
  ASSERT_EQ(audio->Journal().size(), 1u);
  // Volume 0.8 halved by distance gives 0.4.
  EXPECT_FLOAT_EQ(audio->Journal()[0].heardVolume, 0.8f * 2 / 4);  // min distance 2, 4 units away

  // This sound belongs to no source, so no object's destruction would end it; the scene change has
  // to. The count of 2 is this one and the radio.
  audio->PlayClipAtPoint(AssetId{"audio", "music"}, {1, 2, 3});
  EXPECT_EQ(audio->PlayingCount(), 2);
  engine->Scenes().Load("Quiet");
  Frames(1);
  EXPECT_EQ(audio->PlayingCount(), 0);
}

}  // namespace
