#pragma once
// The sound output a backend provides: one music channel and fifteen effect channels, each
// playing at most one clip. The engine's audio sources decide what plays where and when; a
// device only starts, stops, mutes and sets the volume of a channel, and says whether it is
// still sounding.

#include "engine/audio/AudioClip.h"

namespace engine {

// Channel 0 streams music; channels 1..kEffectChannels play effects.
using AudioChannel = int;
inline constexpr AudioChannel kMusicChannel = 0;
inline constexpr int kEffectChannels = 15;
inline constexpr int kAudioChannels = 1 + kEffectChannels;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Plays `clip` from its start on `channel`, replacing what played there; a looping clip
    // repeats until stopped. The device may keep `clip` for as long as it plays.
    virtual void Start(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, bool loop) = 0;
    virtual void Stop(AudioChannel channel) = 0;
    // A muted channel keeps playing silently.
    virtual void SetMuted(AudioChannel channel, bool muted) = 0;
    // 0 (silent) to 1 (as recorded).
    virtual void SetVolume(AudioChannel channel, float volume) = 0;
    // True from Start until the clip ends (never, when looping) or the channel is stopped.
    virtual bool IsPlaying(AudioChannel channel) const = 0;
    // Called once at the start of every frame with that frame's unscaled length, in seconds.
    virtual void Advance(double seconds) = 0;
};

}  // namespace engine
