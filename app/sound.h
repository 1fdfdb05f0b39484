// SPDX-License-Identifier: MIT
#pragma once
// The game's sounds, made at start-up from a few numbers each and played
// with OpenAL, each from where it happens as the camera hears it. Without a
// sound device the game plays silent; a device that goes away in play, or
// one that will not play, is said in one line on stderr.

#include <array>
#include <cstdint>
#include <vector>

#include <AL/alc.h>

#include "game/drawing.h"
#include "game/ports.h"

namespace kestrune {

// The sounds made at start-up, one buffer each.
enum class Voice : uint8_t {
  Launch1, Launch2, Launch3, EnemyLaunch, Blast, AirBurst, Hit, Win, Loss,
};
inline constexpr int VoiceCount = 9;

inline constexpr int SampleRate = 44100;

// The samples of one sound: mono, 16 bits, at SampleRate.
std::vector<int16_t> Synthesise(Voice voice);

// The sound each reported game sound plays, and how: its pitch and gain.
struct Playing {
  Voice Sound;
  float Pitch, Gain;
  bool AtListener;  // heard where the player is, not from a place
};
Playing VoiceOf(const GameSound& sound);

class OpenAlSound final : public SoundSink {
 public:
  // Opens the default device, unless muted: then the device opens at the
  // first unmute.
  explicit OpenAlSound(bool muted);
  ~OpenAlSound();
  OpenAlSound(const OpenAlSound&) = delete;
  OpenAlSound& operator=(const OpenAlSound&) = delete;

  bool Muted() const { return muted_; }
  // Muting stops what plays.
  void SetMuted(bool muted);
  // The device's output latency in seconds as it reports it, the mixer's
  // update period included; 0 when it cannot say or there is no device.
  double OutputLatency() const;
  bool Open() const { return context_ != nullptr; }
  // How much of the sound started last the mixer has played, in seconds
  // (0 until it has begun it): for measuring how soon a sound starts.
  double NewestOffset() const;

  void Listener(Point3 eye, Point3 centre) override;
  void Play(const GameSound& sound) override;

 private:
  // Opens the device and makes the sounds; false (said on stderr) if no device.
  bool OpenDevice();
  void CloseDevice();
  // The device has gone away: said once, then silence.
  bool Lost();
  // The camera's place and line of sight to the device.
  void ApplyListener();

  // Each sound has sources of its own, its buffer set once: setting a
  // source's buffer allocates in OpenAL Soft, playing it does not. So many
  // of one sound at once; then the one started longest ago gives way.
  static constexpr int SourcesPerVoice = 3;
  static constexpr int Sources = VoiceCount * SourcesPerVoice;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::array<unsigned, VoiceCount> buffers_{};  // ALuint
  std::array<unsigned, Sources> sources_{};
  std::array<uint8_t, VoiceCount> next_{};  // per sound, the source to give way next
  unsigned newest_ = 0;  // the source started last
  bool muted_;
  bool failed_ = false;  // no device: tried once, said once
  Point3 eye_{}, centre_{1, 0, 0};
  bool listenerSet_ = false;  // eye_ and centre_ are the device's
};

}  // namespace kestrune
