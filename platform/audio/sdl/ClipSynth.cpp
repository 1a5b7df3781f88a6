/*
 * Builds each sound from sine waves and filtered noise, with no recorded material. KindOf turns
 * the clip's name into a kind, and Make picks the recipe for that kind, which fills a mono buffer
 * of doubles; Mix layers several sounds into one buffer where a recipe needs it. A last pass
 * squeezes the sum into 16 bits and writes it to both channels. The noise is seeded from the name
 * and shared by all steps of a recipe, so adding or reordering draws changes every later noise
 * value.
 */
#include "platform/audio/sdl/ClipSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {
namespace {

constexpr double kTau = 6.283185307179586;

bool Has(const std::string& name, const char* word) { return name.find(word) != std::string::npos; }

// A small deterministic noise source, so the same clip sounds the same every run.
class Noise {
 public:
  // A zero state would stay zero through every shift and xor, so seed 0 is replaced by 1.
  explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The state is never 0, so the result lies strictly between -1 and 1.
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  uint32_t state_;
};

uint32_t Hash(const std::string& s) {
  uint32_t h = 2166136261u;
  for (char c : s) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h;
}

// One-pole low-pass: smooths noise into thuds and rumbles.
struct LowPass {
  double a, y = 0;
  // The share of the gap to the input closed at each sample: a cutoff of 180 at rate 44100 gives
  // about 0.025, so y follows slowly.
  LowPass(double cutoff, int rate) : a(1 - std::exp(-kTau * cutoff / rate)) {}
  double operator()(double x) { return y += a * (x - y); }
};

// Twelve semitones double the frequency: 0 gives 440 Hz, 12 gives 880 and -12 gives 220.
double Note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

std::vector<double> Shot(int rate, Noise& noise, double decay, double cutoff, double thump) {
  // Five decay times bring the envelope below 1% before the cut: a decay of 0.09 lasts 0.45 s.
  std::vector<double> s(static_cast<size_t>(rate * decay * 5));
  LowPass lp(cutoff, rate), body(180, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The ramp over the first half millisecond starts the sound from zero, which avoids a click.
    const double env = std::exp(-t / decay) * std::min(1.0, t * 2000);
    const double crack = lp(noise.Next()) * 1.6;
    const double boom = std::sin(kTau * (70 - 30 * t) * t) * std::exp(-t / (decay * 0.6)) * thump;
    s[i] = (crack + body(noise.Next()) * 2.5 * thump + boom) * env;
  }
  return s;
}

std::vector<double> Explosion(int rate, Noise& noise, double seconds) {
  std::vector<double> s(static_cast<size_t>(rate * seconds));
  LowPass rumble(90, rate), roar(700, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The decay scales with the length, so a blast of any length has fallen to about 3% at its
    // end.
    const double env = std::exp(-t / (seconds * 0.28)) * std::min(1.0, t * 400);
    const double crack = t < 0.08 ? noise.Next() * (1 - t / 0.08) * 0.6 : 0;
    s[i] = (rumble(noise.Next()) * 5.0 + roar(noise.Next()) * 1.2 * std::exp(-t * 3) + crack) * env;
  }
  return s;
}

std::vector<double> Ding(int rate, double seconds, std::initializer_list<double> partials, double decay) {
  std::vector<double> s(static_cast<size_t>(rate * seconds));
  for (size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    double v = 0, k = 1;
    // Each partial is 0.55 times as strong as the one before (1, 0.55, 0.3025), so the order of
    // the list sets the timbre.
    for (double f : partials) {
      v += std::sin(kTau * f * t) * k;
      k *= 0.55;
    }
    s[i] = v * std::exp(-t / decay) * std::min(1.0, t * 3000) * 0.45;
  }
  return s;
}

// Adds `sound` from `at` seconds on, growing `into` with silence when it is too short; an empty
// `into` is therefore a valid start.
void Mix(std::vector<double>& into, const std::vector<double>& sound, double at, int rate, double gain = 1) {
  const auto start = static_cast<size_t>(at * rate);
  if (into.size() < start + sound.size()) into.resize(start + sound.size());
  for (size_t i = 0; i < sound.size(); ++i) into[start + i] += sound[i] * gain;
}

// A calm loop for the menus and panels: a minor chord progression with bass, pad and arpeggio.
std::vector<double> Music(int rate, double length) {
  const double bar = 2.4;  // four beats at 100 beats per minute
  // Rounds to whole bars, then down to a multiple of 4 so the loop ends with the chord
  // progression, and never below 4. A length of 30 s gives 12 bars, or 28.8 s.
  const int bars = std::max(4, static_cast<int>(std::lround(length / bar)) / 4 * 4);
  std::vector<double> s(static_cast<size_t>(rate * bar * bars), 0.0);
  const int roots[4] = {-12, -16, -19, -14};  // A minor, F, D minor, G: semitones from A4
  const int third[4] = {3, 4, 3, 4};
  for (int b = 0; b < bars; ++b) {
    const int root = roots[b % 4];
    const int chord[3] = {root, root + third[b % 4], root + 7};
    for (size_t i = 0; i < static_cast<size_t>(rate * bar); ++i) {
      const double t = static_cast<double>(i) / rate;
      const size_t at = static_cast<size_t>(rate * bar * b) + i;
      double pad = 0;
      for (int n : chord) pad += std::sin(kTau * Note(n + 12) * t) + 0.3 * std::sin(kTau * Note(n + 24) * t);
      const double swell = 0.5 - 0.5 * std::cos(kTau * t / bar);
      // Time since the last beat; the bass decays from it, so the note is struck again every 0.6
      // s.
      const double beat = std::fmod(t, bar / 4);
      const double bass = std::sin(kTau * Note(root - 12) * t) * std::exp(-beat * 3);
      const int step = static_cast<int>(t / (bar / 8));
      const double arpT = std::fmod(t, bar / 8);
      // Eight steps a bar walk the chord's three notes in turn (0, 1, 2, 0, 1, 2, 0, 1), two
      // octaves up.
      const double arp = std::sin(kTau * Note(chord[step % 3] + 24) * t) * std::exp(-arpT * 9);
      s[at] += pad * 0.05 * (0.6 + 0.4 * swell) + bass * 0.22 + arp * 0.1;
    }
  }
  return s;
}

}  // namespace

// The first match wins, so the order of the tests matters: "headshot" must meet "head" before
// "shot", "gun_reload" must meet "reload" before "gun", and "dry_fire" must meet "dry" before
// "fire". Names are lowered first, so case makes no difference to the kind.
ClipSynth::Kind ClipSynth::KindOf(const std::string& clipName) {
  std::string n(clipName);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Has(n, "music") || Has(n, "theme") || Has(n, "song")) return Kind::Music;
  if (Has(n, "head")) return Kind::HeadShot;
  if (Has(n, "beep") || Has(n, "alarm") || Has(n, "timer") || Has(n, "tick")) return Kind::Beep;
  if (Has(n, "explo") || Has(n, "blast") || Has(n, "bomb") || Has(n, "grenade") || Has(n, "boom"))
    return Kind::Explosion;
  if (Has(n, "reload")) return Kind::Reload;
  if (Has(n, "empty") || Has(n, "dry")) return Kind::Empty;
  if (Has(n, "shot") || Has(n, "shoot") || Has(n, "fire") || Has(n, "gun") || Has(n, "rifle") || Has(n, "sniper") ||
      Has(n, "pistol"))
    return Kind::Shot;
  if (Has(n, "click") || Has(n, "button") || Has(n, "tap")) return Kind::Click;
  if (Has(n, "step") || Has(n, "walk") || Has(n, "run")) return Kind::Step;
  if (Has(n, "coin") || Has(n, "reward") || Has(n, "cash")) return Kind::Coin;
  if (Has(n, "heli") || Has(n, "engine") || Has(n, "vehicle") || Has(n, "rotor")) return Kind::Engine;
  return Kind::Tone;
}

std::vector<int16_t> ClipSynth::Make(const std::string& clipName, double length, int rate) {
  Noise noise(Hash(clipName));
  std::vector<double> s;
  switch (KindOf(clipName)) {
    case Kind::Music:
      // A length of 4 s or less is taken as no useful length for music and replaced by 19.2 s,
      // which is eight bars.
      s = Music(rate, length > 4 ? length : 19.2);
      break;
    case Kind::Click:
      s = Ding(rate, 0.05, {1800, 2700}, 0.008);
      break;
    case Kind::Shot:
      s = Shot(rate, noise, 0.09, 2500, 1.0);
      break;
    case Kind::Explosion:
      s = Explosion(rate, noise, std::clamp(length, 1.2, 3.0));
      break;
    case Kind::HeadShot:
      s = Ding(rate, 0.6, {1320, 1980, 2640}, 0.16);
      Mix(s, Shot(rate, noise, 0.03, 4000, 0.2), 0, rate, 0.6);
      break;
    case Kind::Reload:
      Mix(s, Shot(rate, noise, 0.012, 5000, 0.1), 0, rate, 0.5);
      // The second, louder click starts at 0.35 s; Mix leaves silence between the two.
      Mix(s, Shot(rate, noise, 0.015, 3500, 0.15), 0.35, rate, 0.6);
      break;
    case Kind::Empty:
      s = Ding(rate, 0.06, {900, 1400}, 0.01);
      break;
    case Kind::Step:
      s = Shot(rate, noise, 0.03, 400, 0.3);
      break;
    case Kind::Coin:
      Mix(s, Ding(rate, 0.25, {Note(14), Note(26)}, 0.08), 0, rate);
      Mix(s, Ding(rate, 0.4, {Note(19), Note(31)}, 0.12), 0.08, rate);
      break;
    case Kind::Beep:
      s = Ding(rate, 0.15, {Note(15)}, 0.2);
      break;
    case Kind::Engine: {
      // Rotor thumps that loop cleanly over the clip's length.
      const double seconds = length > 0.5 ? length : 2.0;
      s.assign(static_cast<size_t>(rate * seconds), 0.0);
      LowPass lp(300, rate);
      // A whole number of thumps makes the end of the clip meet its start: 2 s gives 18, and 1.25
      // s gives 11 rather than 11.25.
      const double beats = std::max(1.0, std::round(seconds * 9));
      for (size_t i = 0; i < s.size(); ++i) {
        const double phase = std::fmod(static_cast<double>(i) / static_cast<double>(s.size()) * beats, 1.0);
        s[i] = lp(noise.Next()) * 3.0 * std::exp(-phase * 6) + lp.y * 0.5;
      }
      break;
    }
    case Kind::Tone:
      s = Ding(rate, 0.2, {Note(3), Note(10)}, 0.06);
      break;
  }
  // Soft clipping keeps loud sums from wrapping; then stereo 16-bit.
  std::vector<int16_t> out(s.size() * 2);
  for (size_t i = 0; i < s.size(); ++i) {
    // The tanh stays within 1 either way, so values stay within 30000 and fit 16 bits; an input of
    // 1.0 becomes 22848.
    const auto v = static_cast<int16_t>(std::lround(std::tanh(s[i]) * 30000.0));
    out[i * 2] = out[i * 2 + 1] = v;
  }
  return out;
}

}  // namespace eng
