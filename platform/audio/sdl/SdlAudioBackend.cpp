/*
 * Plays voices on SDL_mixer channels, with sound from content files or, failing that, from the
 * clip bank. Start plays a voice at once when its chunk is ready; otherwise the voice waits, and
 * later Update calls start it once the bank has made the clip. Two tables tie voices to channels:
 * channels_ maps a voice id to its channel, and owners_ holds the id last started on each channel.
 * They must change together, since ChannelOf trusts an entry only when both agree.
 */
#include "platform/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/engine/Log.h"

namespace eng {
namespace {

// The number of sounds that can play at once; owners_ has one slot for each channel.
constexpr int kChannels = 48;

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string contentDir, std::shared_ptr<ClipBank> bank) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); the game plays silent");
    return nullptr;
  }
  // No format changes allowed: SDL converts, and the synthesised clips stay 16-bit stereo at kRate.
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() + "); the game plays silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  // Bank samples are played raw, without conversion, so a bank at another rate would sound at the
  // wrong pitch and speed. It is replaced by one without a disk cache.
  if (!bank || bank->Rate() != kRate) bank = std::make_shared<ClipBank>(kRate, "");
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(std::move(contentDir), std::move(bank)));
}

SdlAudioBackend::SdlAudioBackend(std::string contentDir, std::shared_ptr<ClipBank> bank)
    : contentDir_(std::move(contentDir)), bank_(std::move(bank)), owners_(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Channels stop before their chunks are freed, and chunks are freed before the mixer closes.
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Gives the clip's chunk, or null while the bank is still making it. The file is tried only on the
// first call for a name; after that a missing chunk is looked up in the bank again on each call. A
// chunk made from bank samples only points at them, so freeing it leaves them alone.
Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
  auto [it, added] = clips_.try_emplace(clip.name);
  Clip& c = it->second;
  if (added) {
    const std::string file = contentDir_ + "/audio/" + clip.file;
    std::error_code ec;
    if (!clip.file.empty() && std::filesystem::is_regular_file(file, ec)) {
      c.chunk = Mix_LoadWAV(file.c_str());
      if (c.chunk) return c.chunk;
      Log::Warning("Audio: cannot play \"" + file + "\" (" + Mix_GetError() + "); a made-up sound stands in");
    }
    c.fromBank = true;
    bank_->Request(clip.name, clip.length);
  }
  if (c.chunk || !c.fromBank) return c.chunk;
  // The bank's samples stay put for its life, which the backend shares.
  if (const std::vector<int16_t>* samples = bank_->Find(clip.name))
    c.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(samples->data())),
                                static_cast<Uint32>(samples->size() * sizeof(int16_t)));
  return c.chunk;
}

int SdlAudioBackend::ChannelOf(uint32_t id) const {
  const auto it = channels_.find(id);
  // The channel may have passed to another voice since; acting on it would then change the wrong
  // sound.
  if (it == channels_.end() || owners_[static_cast<size_t>(it->second)] != id) return -1;
  return it->second;
}

void SdlAudioBackend::Start(const Voice& voice) {
  if (!voice.clip || voice.clip->length <= 0) return;  // a silent clip
  Mix_Chunk* chunk = ChunkFor(*voice.clip);
  if (chunk)
    Play(chunk, voice);
  else if (clips_.at(voice.clip->name).fromBank)
    waiting_[voice.id] = {voice, false};
}

void SdlAudioBackend::Play(Mix_Chunk* chunk, const Voice& voice) {
  // Takes the first free channel, or gives -1 when there is none; a loop count of -1 repeats until
  // stopped, 0 plays once.
  const int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
  if (channel < 0) {
    if (!warnedBusy_) Log::Warning("Audio: every mixer channel is busy; some sounds are skipped");
    warnedBusy_ = true;
    return;
  }
  // The earlier sound on this channel has ended, so its id is forgotten. The mark 0 for a free
  // slot finds nothing here, as voice ids start at 1.
  if (const auto old = channels_.find(owners_[static_cast<size_t>(channel)]); old != channels_.end())
    channels_.erase(old);
  owners_[static_cast<size_t>(channel)] = voice.id;
  channels_[voice.id] = channel;
  // A channel keeps the volume of its previous sound, so the new voice's own is set straight away.
  Apply(channel, voice);
}

void SdlAudioBackend::Pause(uint32_t id) {
  // A voice still waiting has no channel to pause; the flag keeps Update from starting it until
  // Resume.
  if (const auto it = waiting_.find(id); it != waiting_.end()) it->second.paused = true;
  if (const int ch = ChannelOf(id); ch >= 0) Mix_Pause(ch);
}

void SdlAudioBackend::Resume(uint32_t id) {
  if (const auto it = waiting_.find(id); it != waiting_.end()) it->second.paused = false;
  if (const int ch = ChannelOf(id); ch >= 0) Mix_Resume(ch);
}

void SdlAudioBackend::Stop(uint32_t id) {
  waiting_.erase(id);
  if (const int ch = ChannelOf(id); ch >= 0) {
    Mix_HaltChannel(ch);
    owners_[static_cast<size_t>(ch)] = 0;
  }
  channels_.erase(id);
}

void SdlAudioBackend::Update(const Voice& voice) {
  if (const auto it = waiting_.find(voice.id); it != waiting_.end()) {
    if (it->second.paused) return;
    if (Mix_Chunk* chunk = ChunkFor(*voice.clip)) {
      waiting_.erase(it);
      // Plays with the settings passed in now, not those stored at Start, which may be out of
      // date.
      Play(chunk, voice);
    }
    return;
  }
  if (const int ch = ChannelOf(voice.id); ch >= 0) Apply(ch, voice);
}

void SdlAudioBackend::SetListener(const Vec3& position, const Quat& rotation) {
  // Only stored: sounds already playing take the new listener at their next Update.
  listenerPosition_ = position;
  listenerRotation_ = rotation;
}

void SdlAudioBackend::Apply(int channel, const Voice& voice) {
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(voice.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  const auto [left, right] = Panning(listenerPosition_, listenerRotation_, voice.position, voice.spatialBlend);
  Mix_SetPanning(channel, left, right);
}

// Turns the direction to the sound into left and right levels from 0 to 255. Straight ahead gives
// 255 on both sides, fully right gives 0 and 255, and halfway (pan 0.5) gives 138 and 255.
// Distance plays no part, and a spatial blend of 0 keeps the sound centred.
std::pair<uint8_t, uint8_t> SdlAudioBackend::Panning(const Vec3& listener, const Quat& rotation, const Vec3& position,
                                                     float spatialBlend) {
  float pan = 0;
  const Vec3 local = glm::inverse(rotation) * (position - listener);
  // At the listener's own place there is no direction to divide out, so the pan stays in the
  // middle.
  if (glm::length(local) > 1e-3f) pan = std::clamp(local.x / glm::length(local), -1.0f, 1.0f);
  pan *= std::clamp(spatialBlend, 0.0f, 1.0f);
  const float angle = (pan + 1) * 0.785398f;  // 0 full left, pi/2 full right
  // The factor of about the square root of 2 lifts the centre from 0.707 to full level; the
  // minimum caps the nearer side.
  const auto side = [](float g) { return static_cast<uint8_t>(std::lround(std::min(1.0f, g * 1.41421f) * 255)); };
  return {side(std::cos(angle)), side(std::sin(angle))};
}

// Counts busy channels, paused ones included; voices still waiting for their clip are not among
// them.
int SdlAudioBackend::Playing() const { return Mix_Playing(-1); }

}  // namespace eng
