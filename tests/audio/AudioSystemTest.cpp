/*
 * Tests the audio system itself: journal entries, loudness over distance, the listener, the clip
 * registry and the calls made to a backend. Loudness combines the sound's volume with a gain
 * worked out from distance, blend and the two distance limits, and it is 0 when no listener is
 * enabled. The journal keeps the value from the moment a sound starts, whereas the backend
 * receives an updated volume as frames pass. Bad clip names and broken clip files give log lines,
 * not failures.
 */
#include <filesystem>
#include <fstream>

#include "platform/audio/NullAudioBackend.h"
#include "tests/audio/AudioFixture.h"

namespace {

using eng::AssetId;
using eng::AudioSystem;

TEST_F(AudioTest, ClipAtPointIsJournaledWithWhatWhereHowLoudAndWhen) {
  Listener({0, 0, 0});
  // Four frames of 0.25 s, which gives the real time of 1 and the frame number 4 expected below.
  RunFor(1, 0.25);
  audio->PlayClipAtPoint(AssetId{"audio", "shot"}, {0, 0, 10}, 0.9f);
  AudioSystem::OneShot head;
  head.clip = {"audio", "click"};
  head.position = {3, 0, 4};
  head.volume = 0.5f;
  head.spatialBlend = 0.5f;
  head.pitch = 1.2f;
  head.minDistance = 1;
  head.maxDistance = 4;
  audio->PlayOneShot(head);

  ASSERT_EQ(audio->Journal().size(), 2u);
  const auto& shot = audio->Journal()[0];
  EXPECT_EQ(shot.clip, (AssetId{"audio", "shot"}));
  EXPECT_EQ(shot.source, "");
  EXPECT_EQ(shot.position, eng::Vec3(0, 0, 10));
  EXPECT_FLOAT_EQ(shot.volume, 0.9f);
  EXPECT_FLOAT_EQ(shot.spatialBlend, 1);
  // Fully spatial at ten units with a minimum distance of 1: 0.9 * 1/10.
  EXPECT_FLOAT_EQ(shot.heardVolume, 0.09f);
  EXPECT_TRUE(shot.oneShot);
  EXPECT_DOUBLE_EQ(shot.realTime, 1);
  EXPECT_EQ(shot.frame, 4);

  const auto& click = audio->Journal()[1];
  EXPECT_FLOAT_EQ(click.pitch, 1.2f);
  EXPECT_FLOAT_EQ(click.maxDistance, 4);
  // The gain at the held distance is 1/4. Half of the sound ignores distance, so the mix is 0.5 +
  // 0.125 = 0.625, and volume 0.5 makes it 0.3125.
  EXPECT_FLOAT_EQ(click.heardVolume, 0.5f * (0.5f + 0.5f * 0.25f));  // 5 units away: held at max distance 4

  // 0.1 / 1.2 is about 0.083 s, less than this one frame. The shot needs four more frames to reach
  // its 0.5 s.
  Frames(1, 0.1);  // the click (0.1 s at pitch 1.2) is over
  EXPECT_EQ(audio->PlayingCount(), 1);
  Frames(4, 0.1);
  EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST(AudioGain, RollsOffAsMinOverDistanceBetweenMinAndMaxMixedByBlend) {
  struct Case {
    float distance, blend, min, max, gain;
  };
  // The distance is held between minimum and maximum, the rolled-off part is minimum over
  // distance, and the blend mixes it with full volume. At distance 10, blend 0.5 and minimum 1
  // that is 0.5 + 0.5 * 0.1 = 0.55. With minimum 5 and maximum 2 the distance is held at 5, and
  // 5/5 gives 1.
  const std::vector<Case> cases = {
      {0, 1, 1, 500, 1},     {1, 1, 1, 500, 1},      {2, 1, 1, 500, 0.5f},  {10, 1, 2, 500, 0.2f},
      {100, 1, 1, 10, 0.1f},  // beyond the maximum distance it stays as loud as at the maximum
      {10, 0, 1, 500, 1},     {10, 0.5f, 1, 500, 0.55f}, {10, 2, 1, 500, 0.1f},  // blend kept within 0..1
      {10, 1, 5, 2, 1},       // a maximum below the minimum counts as the minimum
      {0, 1, 0, 500, 1},      {3, 1, 0, 500, 0},  // a zero minimum: heard only on the spot
  };
  for (const auto& c : cases)
    EXPECT_NEAR(AudioSystem::SpatialGain(c.distance, c.blend, c.min, c.max), c.gain, 1e-6)
        << c.distance << " " << c.blend << " " << c.min << " " << c.max;
}

TEST_F(AudioTest, NothingIsHeardWithoutAnEnabledListener) {
  audio->PlayClipAtPoint(AssetId{"audio", "shot"}, {0, 0, 0});
  // The sound is at the origin like the listener added next, so the missing listener is the only
  // reason for 0.
  EXPECT_EQ(audio->Journal().back().heardVolume, 0.f);
  eng::AudioListener* ears = Listener();
  audio->PlayClipAtPoint(AssetId{"audio", "shot"}, {0, 0, 0});
  EXPECT_EQ(audio->Journal().back().heardVolume, 1.f);
  ears->SetEnabled(false);
  EXPECT_EQ(audio->Listener(), nullptr);
}

TEST_F(AudioTest, UnknownClipWarnsOncePerNameAndPlaysSilentForNoTime) {
  eng::AudioSource* s = Source("Bell", "bell");
  s->Play();
  // A clip of length 0 still counts as playing until the next frame ends it, so callers see the
  // usual course of events.
  EXPECT_TRUE(s->IsPlaying());
  Frames(1);
  EXPECT_FALSE(s->IsPlaying());
  s->Play();
  audio->PlayClipAtPoint(AssetId{"sprite", "coin"}, {0, 0, 0});
  audio->PlayClipAtPoint(AssetId{"sprite", "coin"}, {0, 0, 0});
  // Two plays of "bell" and two of "coin" give one line each. The texts differ because one name is
  // missing from the clips and the other reference is of a different asset type.
  EXPECT_EQ(eng::Log::Count("Audio: no clip \"bell\" in"), 1);
  EXPECT_EQ(eng::Log::Count("Audio: \"sprite:coin\" is not an audio clip; it plays silent"), 1);
  EXPECT_EQ(audio->Clip(AssetId{"audio", "bell"}).length, 0);
  EXPECT_TRUE(audio->Clips().Has("shot"));
}

TEST(AudioClips, BrokenEntriesAreReportedAndTheGoodOnesKept) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "audio_clips_broken";
  std::filesystem::create_directories(dir / "audio");
  const std::string file = (dir / "audio" / "clips.json").string();
  // The temporary stream closes at the end of this statement, so the text is on disk before Load()
  // reads it. "boom" has no length, "hum" a negative one, and "beep" a number where a file name
  // belongs.
  std::ofstream(file) << R"({"clips": {"shot": {"length": 0.4}, "boom": {"file": "boom.wav"},
                                       "hum": {"length": -1}, "beep": {"length": 1, "file": 7}}})";
  eng::Log::SetConsole(false);
  eng::Log::ClearCapture();
  eng::AudioClipRegistry clips;
  clips.Load(dir.string());
  EXPECT_TRUE(clips.Has("shot"));
  for (const char* bad : {"boom", "hum", "beep"}) EXPECT_FALSE(clips.Has(bad)) << bad;
  EXPECT_EQ(eng::Log::Count(file + ": clip \"boom\" needs a \"length\" in seconds, 0 to 600"), 1);
  EXPECT_EQ(eng::Log::Count(file + ": clip \"hum\" needs a \"length\" in seconds, 0 to 600"), 1);
  EXPECT_EQ(eng::Log::Count(file + ": clip \"beep\": \"file\" must be a file name in quotes"), 1);

  std::ofstream(file) << "[1, 2";
  clips.Load(dir.string());
  // A file that cannot be parsed still replaces what was loaded before, so "shot" from the first
  // load is gone.
  EXPECT_FALSE(clips.Has("shot"));
  // The text has five characters, so column 6 is the spot just past its end. The parser's own
  // message follows the colon and is left out of the match.
  EXPECT_EQ(eng::Log::Count(file + ": not valid JSON at line 1, column 6: "), 1);
}

// Writes down every call, as a sound card backend would receive them.
class RecordingBackend : public eng::NullAudioBackend {
 public:
  // The list stays with the test because the audio system takes ownership of the backend. It has
  // to exist for as long as calls can arrive.
  explicit RecordingBackend(std::vector<std::string>& calls) : calls_(calls) {}
  void Start(const Voice& v) override { calls_.push_back("start " + v.clip->name + " " + std::to_string(v.id)); }
  void Pause(uint32_t id) override { calls_.push_back("pause " + std::to_string(id)); }
  void Resume(uint32_t id) override { calls_.push_back("resume " + std::to_string(id)); }
  void Stop(uint32_t id) override { calls_.push_back("stop " + std::to_string(id)); }
  // Kept out of the list, since updates come with the frames and would bury the calls whose order
  // is tested.
  void Update(const Voice& v) override { lastVolume = v.volume; }
  // Starts at a value no volume has, so a missing update cannot pass for silence.
  float lastVolume = -1;

 private:
  std::vector<std::string>& calls_;
};

TEST_F(AudioTest, BackendHearsStartsPausesStopsAndTheFramesVolume) {
  std::vector<std::string> calls;
  auto backend = std::make_unique<RecordingBackend>(calls);
  // Taken before the move, which empties `backend`. It stays usable while the audio system holds
  // this backend.
  RecordingBackend* rec = backend.get();
  audio->SetBackend(std::move(backend));
  Listener({0, 0, 0});
  eng::AudioSource* s = Source("Siren", "music", {0, 0, 4});
  s->spatialBlend = 1;
  s->Play();
  Frames(1);
  // The minimum distance is 1, so four units give 1/4, and two units below give 1/2.
  EXPECT_FLOAT_EQ(rec->lastVolume, 0.25f);
  s->transform().SetPosition({0, 0, 2});  // the volume follows the source
  Frames(1);
  EXPECT_FLOAT_EQ(rec->lastVolume, 0.5f);
  s->Pause();
  s->UnPause();
  s->Stop();
  audio->PlayClipAtPoint(AssetId{"audio", "click"}, {0, 0, 0});
  // Longer than the 0.1 s click, so the backend is told to stop voice 2 without anyone calling
  // Stop. Sources and free one-shots draw their ids from one sequence.
  RunFor(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"start music 1", "pause 1", "resume 1", "stop 1", "start click 2",
                                             "stop 2"}));
}

}  // namespace
