// SPDX-License-Identifier: MIT
#include "app/sound.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "app/say.h"
#include "render/look_at.h"

namespace kestrune {

namespace {

// A sound effect: a tone sliding from one pitch to another, with up to two
// overtones at fixed ratios, over low-passed noise, under an envelope that
// rises in Attack seconds and then dies away with the time constant Decay.
struct Effect {
  float Seconds;
  float Attack, Decay;
  float ToneFrom, ToneTo;  // Hz, the slide exponential in time
  float ToneLevel;
  float Overtone[2];       // frequency ratios to the tone, 0 for none
  float OvertoneLevel[2];
  float NoiseLevel;
  float NoiseCutoff;       // Hz, of a one-pole low-pass
};

// A short tune: notes one after another, the last one held longer.
struct Tune {
  float Notes[4];  // Hz
  float NoteSeconds, LastSeconds;
};

// The ratios of a free bar's first three modes of bending (1, 2.756,
// 5.404) make the hit on the tank ring like struck steel.
constexpr Effect Effects[] = {
    // Launch1: the heavy shell's deep thump.
    {0.45f, 0.003f, 0.12f, 140, 45, 1.0f, {2, 0}, {0.3f, 0}, 0.8f, 900},
    // Launch2: the fast arrow's crack.
    {0.25f, 0.001f, 0.05f, 900, 250, 0.5f, {0, 0}, {0, 0}, 1.0f, 6000},
    // Launch3: the homing arrow's rising whoosh.
    {0.6f, 0.04f, 0.25f, 300, 1100, 0.7f, {1.5f, 0}, {0.4f, 0}, 0.5f, 3000},
    // EnemyLaunch: a dull boom from afar.
    {0.5f, 0.003f, 0.15f, 90, 40, 0.8f, {0, 0}, {0, 0}, 1.0f, 1500},
    // Blast: a long low rumble.
    {1.0f, 0.005f, 0.3f, 70, 30, 0.6f, {0, 0}, {0, 0}, 1.0f, 500},
    // AirBurst: a sharper bang, higher up.
    {0.6f, 0.002f, 0.12f, 220, 90, 0.4f, {0, 0}, {0, 0}, 1.0f, 2500},
    // Hit: a clang on the player's own hull.
    {0.7f, 0.001f, 0.18f, 420, 400, 1.0f, {2.756f, 5.404f}, {0.6f, 0.4f}, 0.4f, 4000},
};
constexpr Tune Tunes[] = {
    // Win: C, E, G and the C above, rising.
    {{523.25f, 659.26f, 783.99f, 1046.50f}, 0.11f, 0.4f},
    // Loss: G, E, C, G below, falling and slower.
    {{392.00f, 329.63f, 261.63f, 196.00f}, 0.18f, 0.6f},
};

constexpr double TwoPi = 2 * std::numbers::pi;

// A fixed noise sequence (xorshift32), so that every run sounds the same.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_ = 0x9e3779b9u;
};

std::vector<float> Render(const Effect& e) {
  const auto count = static_cast<std::size_t>(e.Seconds * SampleRate);
  std::vector<float> out(count);
  Noise noise;
  const double lowPass = 1 - std::exp(-TwoPi * e.NoiseCutoff / SampleRate);
  double phase = 0, filtered = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = double(i) / SampleRate;
    const double envelope = std::min(1.0, t / e.Attack) * std::exp(-t / e.Decay);
    const double frequency = e.ToneFrom * std::pow(double(e.ToneTo) / e.ToneFrom, t / e.Seconds);
    phase += TwoPi * frequency / SampleRate;
    double tone = std::sin(phase);
    for (int k = 0; k < 2; ++k) {
      if (e.Overtone[k] > 0) tone += e.OvertoneLevel[k] * std::sin(phase * e.Overtone[k]);
    }
    filtered += lowPass * (noise.Next() - filtered);
    // The low-pass takes most of the noise's power away: give some back.
    const double noisy = filtered / std::sqrt(std::max(lowPass, 0.01));
    out[i] = static_cast<float>(envelope * (e.ToneLevel * tone + e.NoiseLevel * noisy));
  }
  return out;
}

std::vector<float> Render(const Tune& tune) {
  const auto noteLength = static_cast<std::size_t>(tune.NoteSeconds * SampleRate);
  const auto lastLength = static_cast<std::size_t>(tune.LastSeconds * SampleRate);
  std::vector<float> out(3 * noteLength + lastLength);
  std::size_t start = 0;
  for (int n = 0; n < 4; ++n) {
    const std::size_t length = n < 3 ? noteLength : lastLength;
    const double decay = n < 3 ? tune.NoteSeconds : tune.LastSeconds / 3;
    for (std::size_t i = 0; i < length; ++i) {
      const double t = double(i) / SampleRate;
      const double phase = TwoPi * tune.Notes[n] * t;
      // A soft square-ish tone: the fundamental and a little of its third harmonic.
      const double tone = std::sin(phase) + std::sin(3 * phase) / 9;
      const double envelope = std::min(1.0, t / 0.005) * std::exp(-t / decay);
      out[start + i] = static_cast<float>(envelope * tone);
    }
    start += length;
  }
  return out;
}

// Peak at nine tenths of full scale, the last 5 ms faded out.
std::vector<int16_t> ToSamples(const std::vector<float>& wave) {
  float peak = 0;
  for (const float x : wave) peak = std::max(peak, std::fabs(x));
  const std::size_t fade = std::min<std::size_t>(wave.size(), SampleRate / 200);
  std::vector<int16_t> samples(wave.size());
  for (std::size_t i = 0; i < wave.size(); ++i) {
    const std::size_t left = wave.size() - i;
    const float tail = left < fade ? float(left) / fade : 1.0f;
    samples[i] = static_cast<int16_t>(std::lround(wave[i] / peak * tail * 0.9f * 32767));
  }
  return samples;
}

// How far sounds carry, in drawing units: full at the chase camera's
// distance from the tank (about 52), a tenth or so across the map.
constexpr float ReferenceDistance = 50;
constexpr float Rolloff = 0.8f;
constexpr float MaxDistance = 1000;
// The mixer's updates per second: a sound waits at most one period to start.
constexpr int MixerRefresh = 200;

// ALSA, under OpenAL, writes several lines on stderr for every device it
// cannot open (a machine without a sound card, say): its error handler
// made quiet, if OpenAL has it loaded.
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
void QuietAlsa() {
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  if (const auto setHandler = reinterpret_cast<int (*)(Handler)>(
          dlsym(alsa, "snd_lib_error_set_handler"))) {
    setHandler(IgnoreAlsaError);
  }
  dlclose(alsa);
}

}  // namespace

std::vector<int16_t> Synthesise(Voice voice) {
  const int index = static_cast<int>(voice);
  constexpr int effects = sizeof Effects / sizeof Effects[0];
  return ToSamples(index < effects ? Render(Effects[index]) : Render(Tunes[index - effects]));
}

Playing VoiceOf(const GameSound& sound) {
  switch (sound.Kind) {
    case SoundKind::PlayerLaunch: {
      const int w = std::clamp<int>(sound.Weapon, 1, 3);
      return {static_cast<Voice>(static_cast<int>(Voice::Launch1) + w - 1), 1, 0.8f, false};
    }
    case SoundKind::EnemyLaunch: {
      // The same boom for each weapon, the lighter ones a little higher.
      constexpr float pitch[4] = {1, 1, 1.2f, 1.35f};
      return {Voice::EnemyLaunch, pitch[sound.Weapon & 3], 1, false};
    }
    case SoundKind::Blast: {
      // The heavy shell's blast deepest and loudest.
      constexpr float pitch[4] = {1, 0.8f, 1.0f, 1.15f};
      constexpr float gain[4] = {1, 1.0f, 0.8f, 0.7f};
      return {Voice::Blast, pitch[sound.Weapon & 3], gain[sound.Weapon & 3], false};
    }
    case SoundKind::AirBurst: return {Voice::AirBurst, 1, 0.8f, false};
    case SoundKind::PlayerHit: return {Voice::Hit, 1, 0.9f, false};
    case SoundKind::Win: return {Voice::Win, 1, 0.6f, true};
    case SoundKind::Loss: return {Voice::Loss, 1, 0.6f, true};
  }
  return {Voice::Blast, 1, 0, true};
}

OpenAlSound::OpenAlSound(bool muted) : muted_(muted) {
  if (!muted_) OpenDevice();
}

OpenAlSound::~OpenAlSound() { CloseDevice(); }

bool OpenAlSound::OpenDevice() {
  if (context_ != nullptr) return true;
  if (failed_) return false;
  failed_ = true;  // until everything below has worked
  // OpenAL Soft and the sound libraries under it speak of every device
  // they cannot open: the game says what matters itself.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  QuietAlsa();
  // No sound device or server at all (a machine without sound, a session
  // without a server) is no news: the game plays silent and says nothing.
  device_ = alcOpenDevice(nullptr);
  if (device_ == nullptr) return false;
  const ALCint attributes[] = {ALC_REFRESH, MixerRefresh, 0};
  context_ = alcCreateContext(device_, attributes);
  if (context_ == nullptr || alcMakeContextCurrent(context_) == ALC_FALSE) {
    Say("the sound device cannot play; playing without sound");
    CloseDevice();
    return false;
  }
  alGetError();
  alGenBuffers(VoiceCount, buffers_.data());
  for (int v = 0; v < VoiceCount; ++v) {
    const std::vector<int16_t> samples = Synthesise(static_cast<Voice>(v));
    alBufferData(buffers_[v], AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), SampleRate);
  }
  alGenSources(Sources, sources_.data());
  for (int k = 0; k < Sources; ++k) {
    const ALuint source = sources_[k];
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffers_[k / SourcesPerVoice]));
    alSourcef(source, AL_REFERENCE_DISTANCE, ReferenceDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, Rolloff);
    alSourcef(source, AL_MAX_DISTANCE, MaxDistance);
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  if (alGetError() != AL_NO_ERROR) {
    Say("the sound device cannot play; playing without sound");
    CloseDevice();
    return false;
  }
  failed_ = false;
  return true;
}

void OpenAlSound::CloseDevice() {
  if (context_ != nullptr) {
    alSourceStopv(Sources, sources_.data());
    alDeleteSources(Sources, sources_.data());
    alDeleteBuffers(VoiceCount, buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    context_ = nullptr;
    listenerSet_ = false;
    newest_ = 0;
  }
  if (device_ != nullptr) {
    alcCloseDevice(device_);
    device_ = nullptr;
  }
}

bool OpenAlSound::Lost() {
  ALCint connected = ALC_TRUE;
  alcGetIntegerv(device_, ALC_CONNECTED, 1, &connected);
  if (connected != ALC_FALSE) return false;
  Say("the sound device has gone away; playing on without sound");
  CloseDevice();
  failed_ = true;
  return true;
}

void OpenAlSound::SetMuted(bool muted) {
  muted_ = muted;
  if (muted_) {
    if (context_ != nullptr) alSourceStopv(Sources, sources_.data());
  } else if (OpenDevice()) {
    ApplyListener();
  }
}

double OpenAlSound::OutputLatency() const {
  if (device_ == nullptr) return 0;
  ALCint refresh = 0;
  alcGetIntegerv(device_, ALC_REFRESH, 1, &refresh);
  double seconds = refresh > 0 ? 1.0 / refresh : 0;
  if (alcIsExtensionPresent(device_, "ALC_SOFT_device_clock") == ALC_TRUE) {
    const auto get = reinterpret_cast<LPALCGETINTEGER64VSOFT>(
        alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
    ALCint64SOFT nanoseconds = 0;
    if (get != nullptr) get(device_, ALC_DEVICE_LATENCY_SOFT, 1, &nanoseconds);
    seconds += double(nanoseconds) * 1e-9;
  }
  return seconds;
}

void OpenAlSound::Listener(Point3 eye, Point3 centre) {
  if (eye == eye_ && centre == centre_ && listenerSet_) return;
  eye_ = eye;
  centre_ = centre;
  listenerSet_ = false;
  ApplyListener();
}

void OpenAlSound::ApplyListener() {
  if (context_ == nullptr || muted_) return;
  // Heard as the picture is seen: the same line of sight, the same up.
  const Point3 eye = eye_, centre = centre_;
  const UpVector up = LookAtUp(eye.X, eye.Y, eye.Z, centre.X, centre.Y, centre.Z);
  const ALfloat orientation[6] = {centre.X - eye.X, centre.Y - eye.Y, centre.Z - eye.Z,
                                  float(up.X),      float(up.Y),      float(up.Z)};
  alListener3f(AL_POSITION, eye.X, eye.Y, eye.Z);
  alListenerfv(AL_ORIENTATION, orientation);
  listenerSet_ = true;
}

void OpenAlSound::Play(const GameSound& sound) {
  if (muted_ || context_ == nullptr || Lost()) return;
  const Playing playing = VoiceOf(sound);
  // One of the sound's own sources that has finished, else the one of
  // them started longest ago.
  const int voice = static_cast<int>(playing.Sound);
  const ALuint* own = &sources_[voice * SourcesPerVoice];
  int pick = next_[voice];
  for (int k = 0; k < SourcesPerVoice; ++k) {
    const int candidate = (next_[voice] + k) % SourcesPerVoice;
    ALint state = AL_STOPPED;
    alGetSourcei(own[candidate], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      pick = candidate;
      break;
    }
  }
  next_[voice] = static_cast<uint8_t>((pick + 1) % SourcesPerVoice);
  const ALuint source = own[pick];
  alSourceStop(source);
  alSourcef(source, AL_PITCH, playing.Pitch);
  alSourcef(source, AL_GAIN, playing.Gain);
  alSourcei(source, AL_SOURCE_RELATIVE, playing.AtListener ? AL_TRUE : AL_FALSE);
  if (playing.AtListener) {
    alSource3f(source, AL_POSITION, 0, 0, 0);
  } else {
    alSource3f(source, AL_POSITION, sound.At.X, sound.At.Y, sound.At.Z);
  }
  alSourcePlay(source);
  newest_ = source;
}

double OpenAlSound::NewestOffset() const {
  if (context_ == nullptr || newest_ == 0) return 0;
  ALfloat seconds = 0;
  alGetSourcef(newest_, AL_SEC_OFFSET, &seconds);
  return seconds;
}

}  // namespace kestrune
