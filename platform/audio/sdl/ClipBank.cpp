/*
 * Makes clips by name on one worker thread and hands out their finished samples. Request adds an
 * entry and queues its name, Work takes names from the front, and Make reads the clip from the
 * cache folder or synthesises and stores it. The mutex guards the entries, the queue and the stop
 * flag, and one condition variable signals both new work and finished clips. Entries are never
 * erased, which lets Find and Wait return pointers and references that outlast the lock.
 */
#include "platform/audio/sdl/ClipBank.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/audio/sdl/ClipSynth.h"
#include "platform/engine/Log.h"

namespace eng {
namespace {

constexpr char kMagic[4] = {'S', 'N', 'C', 'L'};

// What a cached clip starts with; the samples follow.
struct CacheHeader {
  char magic[4];
  uint32_t version;
  uint32_t rate;
  uint32_t lengthMicroseconds;
  uint64_t samples;
};

// Whole microseconds, so that lengths compare exactly: 1.5 s becomes 1500000, and a negative
// length counts as 0.
uint32_t LengthStamp(double length) { return static_cast<uint32_t>(std::lround(std::max(length, 0.0) * 1e6)); }

// A file name that stays inside the cache folder whatever the clip is called: the name's plain
// letters and a hash of the whole name.
std::string FileName(const std::string& name, int rate) {
  // The hash tells apart names whose plain parts come out alike: "gun/1" and "gun_1" both give
  // gun_1.
  uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
  std::string plain;
  for (char c : name.substr(0, 40)) plain += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  char tail[32];
  std::snprintf(tail, sizeof tail, "-%08x-%d.pcm", hash, rate);
  return plain + tail;
}

}  // namespace

ClipBank::ClipBank(int rate, std::string cacheDir)
    : rate_(rate), cacheDir_(std::move(cacheDir)), worker_([this] { Work(); }) {}

ClipBank::~ClipBank() {
  {
    // Set under the mutex, so the worker cannot check the flag, miss the change and then sleep
    // through the notification.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  worker_.join();
}

void ClipBank::Request(const std::string& name, double length) {
  {
    std::lock_guard lock(mutex_);
    // The first request fixes the length; a later one for the same name is ignored, whatever
    // length it gives.
    if (!entries_.try_emplace(name, Entry{length, false, {}}).second) return;
    queue_.push_back(name);
  }
  changed_.notify_all();
}

const std::vector<int16_t>* ClipBank::Find(const std::string& name) const {
  std::lock_guard lock(mutex_);
  const auto it = entries_.find(name);
  // Samples are not touched again once ready is set, so the caller may read them without the lock.
  return it != entries_.end() && it->second.ready ? &it->second.samples : nullptr;
}

const std::vector<int16_t>& ClipBank::Wait(const std::string& name, double length) {
  Request(name, length);
  std::unique_lock lock(mutex_);
  Entry& entry = entries_.at(name);
  // Waited for: made next, ahead of whatever else is queued.
  if (const auto queued = std::find(queue_.begin(), queue_.end(), name); queued != queue_.end()) {
    queue_.erase(queued);
    queue_.push_front(name);
  }
  // If the worker has already taken the name off the queue, nothing was moved above and this just
  // waits for it to finish. Waiting releases the mutex, which the worker needs to store the
  // result.
  changed_.wait(lock, [&] { return entry.ready; });
  return entry.samples;
}

std::string ClipBank::CachePath(const std::string& name) const {
  if (cacheDir_.empty()) return {};
  return (std::filesystem::path(cacheDir_) / FileName(name, rate_)).string();
}

void ClipBank::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // Stopping wins over queued names, which are then left unmade.
    if (stopping_) return;
    const std::string name = queue_.front();
    queue_.pop_front();
    const double length = entries_.at(name).length;
    // Making a clip can take long, so it runs unlocked and other threads can still call Find and
    // Request.
    lock.unlock();
    std::vector<int16_t> samples = Make(name, length);
    lock.lock();
    Entry& entry = entries_.at(name);
    entry.samples = std::move(samples);
    entry.ready = true;
    changed_.notify_all();
  }
}

std::vector<int16_t> ClipBank::Make(const std::string& name, double length) const {
  const std::string path = CachePath(name);
  std::vector<int16_t> samples;
  if (!path.empty() && ReadCache(path, length, samples)) return samples;
  samples = ClipSynth::Make(name, length, rate_);
  if (!path.empty()) WriteCache(path, length, samples);
  return samples;
}

bool ClipBank::ReadCache(const std::string& path, double length, std::vector<int16_t>& samples) const {
  std::ifstream in(path, std::ios::binary);
  CacheHeader header{};
  if (!in.read(reinterpret_cast<char*>(&header), sizeof header)) return false;
  if (!std::equal(kMagic, kMagic + 4, header.magic) || header.version != kVersion ||
      header.rate != static_cast<uint32_t>(rate_) || header.lengthMicroseconds != LengthStamp(length))
    return false;
  // The file must be exactly as long as its header says: 1000 samples need the header plus 2000
  // bytes. A cut-off file fails here, before the count sizes the buffer.
  const auto wanted = static_cast<std::streamoff>(sizeof header + header.samples * sizeof(int16_t));
  std::error_code ec;
  if (static_cast<std::streamoff>(std::filesystem::file_size(path, ec)) != wanted || ec) return false;
  samples.resize(header.samples);
  return static_cast<bool>(
      in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t))));
}

void ClipBank::WriteCache(const std::string& path, double length, const std::vector<int16_t>& samples) const {
  std::error_code ec;
  std::filesystem::create_directories(cacheDir_, ec);
  CacheHeader header{};
  std::copy(kMagic, kMagic + 4, header.magic);
  header.version = kVersion;
  header.rate = static_cast<uint32_t>(rate_);
  header.lengthMicroseconds = LengthStamp(length);
  header.samples = samples.size();
  // Written aside and renamed into place, so that a reader never sees half a clip.
  const std::string part = path + ".part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(int16_t)));
    if (!out) {
      // The exchange lets only the first failure warn; the clip itself is still returned by Make.
      if (!warnedCache_.exchange(true))
        Log::Warning("Audio: cannot keep the made-up sounds in \"" + cacheDir_ + "\"; they are made again next time");
      std::filesystem::remove(part, ec);
      return;
    }
  }
  std::filesystem::rename(part, path, ec);
}

}  // namespace eng
