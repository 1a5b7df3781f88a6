/*
 * Shows short captions for sounds as they start. OnUpdate compares the audio system's running
 * count with seen_ to pick out new journal entries, maps their clips to lines, adds a line when
 * the game music starts or stops, then drops expired lines and writes the rest. seen_ and
 * musicPlaying_ advance even with captions off, so switching them on does not replay earlier
 * sounds.
 */
#include "settings/CaptionBar.h"

#include <algorithm>

#include "frontend/MusicManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Reflect.h"
#include "platform/ui/Text.h"
#include "state/SettingKeys.h"

void CaptionBar::OnStart() {
  if (const eng::AudioSystem* audio = eng::AudioSystem::Current()) seen_ = audio->StartedCount();
  // Music already playing at this point is not announced as starting.
  musicPlaying_ = MusicPlaying();
  Show(false);
}

void CaptionBar::Show(bool shown) const {
  if (eng::SceneObject* shownBox = box.Get(); shownBox && shownBox->ActiveSelf() != shown) shownBox->SetActive(shown);
}

bool CaptionBar::MusicPlaying() const {
  const MusicManager* music = MusicManager::instance.Get();
  const eng::AudioSource* source = music ? music->gameMusic.Get() : nullptr;
  return source && source->IsPlaying();
}

void CaptionBar::Add(const std::string& line, double now) {
  // A repeated line moves to the end with a fresh time instead of showing twice.
  std::erase_if(shown_, [&](const Shown& s) { return s.line == line; });
  shown_.push_back({line, now + seconds});
  while (static_cast<int>(shown_.size()) > std::max(shownAtOnce, 1)) shown_.pop_front();
}

void CaptionBar::OnUpdate() {
  const double now = GetEngine().time().realTime;
  const bool on = state::ReadSetting(state::settings::Captions) == 1;
  if (const eng::AudioSystem* audio = eng::AudioSystem::Current()) {
    const auto& journal = audio->Journal();
    // The journal may hold fewer entries than were started: with 5 new and 3 held, fresh is 3 and
    // the loop begins at 0. Uncapped, the subtraction below would wrap around.
    const uint64_t fresh = std::min<uint64_t>(audio->StartedCount() - seen_, journal.size());
    seen_ = audio->StartedCount();
    for (size_t i = journal.size() - fresh; on && i < journal.size(); ++i) {
      const eng::AudioSystem::Played& sound = journal[i];
      // Skips sources that begin with ownSounds; an empty prefix would match every source, hence
      // the first test.
      if (!ownSounds.empty() && sound.source.rfind(ownSounds, 0) == 0) continue;
      const auto clip = std::find(clips.begin(), clips.end(), sound.clip.name);
      // clips and lines pair up by index; a clip without a line gets no caption.
      const size_t at = static_cast<size_t>(clip - clips.begin());
      if (clip != clips.end() && at < lines.size()) Add(lines[at], now);
    }
  }
  const bool music = MusicPlaying();
  if (on && music != musicPlaying_) Add(music ? musicStarts : musicStops, now);
  musicPlaying_ = music;

  // Turning captions off clears the lines at once, without waiting for their time.
  std::erase_if(shown_, [&](const Shown& s) { return !on || s.until <= now; });
  eng::Text* caption = text.Get();
  if (!caption) return;
  std::string all;
  for (const Shown& s : shown_) all += (all.empty() ? "" : "\n") + s.line;
  caption->text = all;
  Show(!all.empty());
}

REGISTER_COMPONENT(CaptionBar, 0) {
  t.Field("text", &CaptionBar::text);
  t.Field("box", &CaptionBar::box);
  t.Field("clips", &CaptionBar::clips);
  t.Field("lines", &CaptionBar::lines);
  t.Field("ownSounds", &CaptionBar::ownSounds);
  t.Field("musicStarts", &CaptionBar::musicStarts);
  t.Field("musicStops", &CaptionBar::musicStops);
  t.Field("seconds", &CaptionBar::seconds);
  t.Field("shownAtOnce", &CaptionBar::shownAtOnce);
}
