#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

/// The game's made-up sounds (ClipSynth), made on a worker thread in the order they are asked for,
/// so that the frame's thread never waits for one. With a cache folder each clip is also kept there
/// once made, stamped with the synthesiser's version, the rate and the length, and later runs read it
/// back instead of making it again (a file that does not match is made anew).
class ClipBank {
 public:
  /// Bumped whenever ClipSynth's sounds change, so that clips cached by an older build are made anew.
  static constexpr uint32_t kVersion = 1;

  /// `cacheDir` empty: nothing is kept on disk.
  ClipBank(int rate, std::string cacheDir);
  /// Stops the worker after the clip it is making.
  ~ClipBank();
  ClipBank(const ClipBank&) = delete;
  ClipBank& operator=(const ClipBank&) = delete;

  int Rate() const { return rate_; }
  /// Queues the clip `name` of `length` seconds (as ClipSynth::Make takes them); nothing when it is
  /// queued or made already.
  void Request(const std::string& name, double length);
  /// The clip's samples (16-bit stereo at Rate()) when they are made; null while they are not (or the
  /// clip was never asked for). What it points to stays put for the bank's life.
  const std::vector<int16_t>* Find(const std::string& name) const;
  /// Waits until the clip is made (asking for it first when it was not, and making it next); its samples.
  const std::vector<int16_t>& Wait(const std::string& name, double length);

  /// Where a clip is cached (empty without a cache folder).
  std::string CachePath(const std::string& name) const;

 private:
  struct Entry {
    double length = 0;
    bool ready = false;
    std::vector<int16_t> samples;
  };

  void Work();
  std::vector<int16_t> Make(const std::string& name, double length) const;
  bool ReadCache(const std::string& path, double length, std::vector<int16_t>& samples) const;
  void WriteCache(const std::string& path, double length, const std::vector<int16_t>& samples) const;

  const int rate_;
  const std::string cacheDir_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::map<std::string, Entry> entries_;
  std::deque<std::string> queue_;
  bool stopping_ = false;
  mutable std::atomic<bool> warnedCache_ = false;
  std::thread worker_;  // last: it starts once everything above is in place
};

}  // namespace eng
