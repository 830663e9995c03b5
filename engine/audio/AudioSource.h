#pragma once
// A component that plays one clip at a time on a channel of the runtime's audio device. It
// never starts by itself. Timing (delays, the clip's end) follows unscaled time.

#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    const std::shared_ptr<const AudioClip>& clip() const { return _clip; }
    // Stops what is playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);

    // Read when a sound starts.
    bool loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Music plays on the device's one music channel; a second music source taking it stops
    // the first. Read when a sound starts.
    bool music() const { return _music; }
    void SetMusic(bool music) { _music = music; }

    // A muted source keeps playing, silently.
    bool mute() const { return _mute; }
    void SetMute(bool mute);
    // 0..1, clamped.
    float volume() const { return _volume; }
    void SetVolume(float volume);
    // When set, the listener volume does not scale this source.
    bool ignoreListenerVolume() const { return _ignoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore);

    // Plays the clip from its start, replacing what played. Refused with a warning without a
    // clip, on a source that is not active and enabled, or when every effect channel sounds.
    void Play();
    // Play after `seconds` of unscaled time; at once when not positive. Counts as playing
    // while it waits.
    void PlayDelayed(float seconds);
    // Ends the sound, or the wait before it.
    void Stop();
    bool isPlaying() const;

protected:
    void OnDisable() override { Stop(); }

private:
    friend class Audio;

    bool CanPlay() const;
    void StartNow();
    void ApplyMixing();
    float EffectiveVolume(float listenerVolume) const;

    std::shared_ptr<const AudioClip> _clip;
    bool _loop = false;
    bool _music = false;
    bool _mute = false;
    float _volume = 1.0f;
    bool _ignoreListenerVolume = false;
    std::optional<AudioChannel> _channel;  // held while it plays or until another takes it
    bool _waiting = false;                 // a delayed start is due at _dueAt
    double _dueAt = 0.0;
};

}  // namespace engine
