/*
 * Each way of starting a sound first ends the previous one, then passes CanPlay, then takes a
 * channel from the world's Audio system and starts the clip on its device. A delayed start only
 * records its due time and registers with Audio. Volume and mute live in the source and are pushed
 * to the device while it holds a channel.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Stopping also clears a pending delayed start. A null clip is accepted here and refused later
    // by CanPlay.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyMixing();
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyMixing();
}

void AudioSource::SetIgnoreListenerVolume(bool ignore) {
    _ignoreListenerVolume = ignore;
    ApplyMixing();
}

bool AudioSource::CanPlay() const {
    if (!_clip) {
        Log::Warning("Audio source on " + gameObject().name() + " has no clip to play", this);
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("Cannot play a disabled audio source on " + gameObject().name(), this);
        return false;
    }
    return true;
}

void AudioSource::Play() {
    Stop();
    if (CanPlay()) StartNow();
}

void AudioSource::PlayDelayed(float seconds) {
    if (seconds <= 0.0f) {
        Play();
        return;
    }
    Stop();
    if (!CanPlay()) return;
    Audio& audio = world().System<Audio>();
    _waiting = true;
    // The due time is absolute on the audio clock: at clock 12.0 a delay of 1.5 gives 13.5.
    _dueAt = audio.clock() + seconds;
    audio.Schedule(*this);
}

void AudioSource::Stop() {
    _waiting = false;
    if (!_channel) return;
    Audio& audio = world().System<Audio>();
    audio.device().Stop(*_channel);
    audio.Release(*_channel);
}

bool AudioSource::isPlaying() const {
    return _waiting || (_channel && world().System<Audio>().device().IsPlaying(*_channel));
}

void AudioSource::StartNow() {
    _waiting = false;
    Audio& audio = world().System<Audio>();
    _channel = audio.Acquire(*this);
    if (!_channel) {
        Log::Warning("Every effect channel is busy; " + _clip->resourcePath() + " does not play", this);
        return;
    }
    AudioDevice& device = audio.device();
    device.Start(*_channel, _clip, _loop);
    // Must follow Acquire, since without a channel ApplyMixing returns at once; settings changed
    // while the source was idle reach the device here.
    ApplyMixing();
}

void AudioSource::ApplyMixing() {
    if (!_channel) return;
    Audio& audio = world().System<Audio>();
    audio.device().SetVolume(*_channel, EffectiveVolume(audio.listenerVolume()));
    audio.device().SetMuted(*_channel, _mute);
}

float AudioSource::EffectiveVolume(float listenerVolume) const {
    // With volume 0.5 and listener volume 0.4 the result is 0.2, or 0.5 when the listener is
    // ignored.
    return _ignoreListenerVolume ? _volume : _volume * listenerVolume;
}

}  // namespace engine
