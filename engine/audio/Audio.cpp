/*
 * Shares the device's channels among the audio sources and starts delayed sounds when they fall
 * due. A source gains a channel through Acquire, and Release clears the link on both sides.
 * Advance moves the clock and the device before it looks at the delayed sounds, so one that falls
 * due in this frame starts in it.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"

namespace engine {

void Audio::SetDevice(AudioDevice* device) {
    AudioDevice* next = device ? device : &_headless;
    if (next == _device) return;
    for (AudioChannel c = 0; c < kAudioChannels; ++c) {
        _device->Stop(c);
        Release(c);
    }
    _device = next;
}

void Audio::SetListenerVolume(float volume) {
    _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
    for (const Ref<AudioSource>& owner : _owners)
        if (owner) owner->ApplyMixing();
}

void Audio::Advance(double seconds) {
    _clock += seconds;
    _device->Advance(seconds);
    if (_scheduled.empty()) return;
    // Taken first: a start may schedule another sound, which waits for a later frame.
    std::vector<Ref<AudioSource>> scheduled;
    scheduled.swap(_scheduled);
    for (const Ref<AudioSource>& ref : scheduled) {
        AudioSource* source = ref.Get();
        if (!source || !source->_waiting) continue;
        if (source->_dueAt <= _clock)
            source->StartNow();
        else
            _scheduled.push_back(ref);
    }
}

void Audio::Schedule(AudioSource& source) { _scheduled.emplace_back(&source); }

std::optional<AudioChannel> Audio::Acquire(AudioSource& source) {
    if (source.music()) {
        // A source that already holds the music channel keeps it without being stopped.
        if (AudioSource* previous = _owners[kMusicChannel].Get(); previous && previous != &source) previous->Stop();
        _owners[kMusicChannel] = &source;
        return kMusicChannel;
    }
    for (AudioChannel c = kMusicChannel + 1; c < kAudioChannels; ++c) {
        // An owner may still be recorded after its sound has ended, so the device is asked as
        // well. Release then unlinks that old owner before the channel changes hands.
        if (_owners[c] && _device->IsPlaying(c)) continue;
        Release(c);
        _owners[c] = &source;
        return c;
    }
    return std::nullopt;
}

void Audio::Release(AudioChannel channel) {
    if (AudioSource* owner = _owners[channel].Get()) owner->_channel.reset();
    _owners[channel].Reset();
}

}  // namespace engine
