#pragma once
// The runtime's sound: the device in use, the listener volume, and which audio source holds
// which channel. Runs on unscaled time, so sounds go on while the game is paused. Until a
// backend installs its own device, a headless one keeps time without making sound.

#include <array>
#include <optional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/HeadlessAudioDevice.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;

class Audio {
public:
    Audio() = default;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    AudioDevice& device() { return *_device; }
    // The built-in device, in use unless a backend installed another.
    HeadlessAudioDevice& headlessDevice() { return _headless; }
    // Switches to `device` (null: the built-in one); what was playing stops, delayed starts
    // stay due. The caller keeps ownership and uninstalls it before destroying it.
    void SetDevice(AudioDevice* device);

    // Scales every source that does not ignore it; 0..1, clamped.
    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume);

    // Unscaled seconds advanced so far.
    double clock() const { return _clock; }
    // Called by the runtime at the start of every frame: moves the device's clock, then
    // starts the delayed sounds that have come due, in the order they were asked for.
    void Advance(double seconds);

private:
    friend class AudioSource;

    // The music channel (taken from any other source), or an effect channel that is free or
    // whose sound has ended; none when all effect channels are sounding.
    std::optional<AudioChannel> Acquire(AudioSource& source);
    void Release(AudioChannel channel);
    void Schedule(AudioSource& source);

    HeadlessAudioDevice _headless;
    AudioDevice* _device = &_headless;
    std::array<Ref<AudioSource>, kAudioChannels> _owners;
    std::vector<Ref<AudioSource>> _scheduled;
    double _clock = 0.0;
    float _listenerVolume = 1.0f;
};

}  // namespace engine
