#pragma once
// Sound through SDL2_mixer: the music channel streams with Mix_Music, the fifteen effect
// channels are mixer channels 0..14. Files are decoded once per path and kept for the
// run. The mixer runs on its own clock, so Advance has nothing to do.

#include <SDL_mixer.h>

#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/MixLimiter.h"

namespace engine {

class SdlMixerDevice final : public AudioDevice {
public:
    // Starts SDL's audio subsystem (SDL must be up) and opens the audio output. Throws
    // std::runtime_error when there is no usable device or driver.
    SdlMixerDevice();
    ~SdlMixerDevice() override;
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    // Each throws std::out_of_range for a channel outside 0..kEffectChannels. A clip whose
    // file cannot be decoded logs an error naming the file and leaves the channel silent.
    void Start(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    void Stop(AudioChannel channel) override;
    void SetMuted(AudioChannel channel, bool muted) override;
    void SetVolume(AudioChannel channel, float volume) override;
    bool IsPlaying(AudioChannel channel) const override;
    void Advance(double) override {}

    // The volume the mixer plays a channel at, 0..MIX_MAX_VOLUME: mute and volume applied, at
    // the limiter's headroom (a full channel plays at half the mixer's scale).
    int mixerVolume(AudioChannel channel) const;

private:
    struct Channel {
        bool muted = false;
        float volume = 1.0f;
    };
    static void Check(AudioChannel channel);
    int TargetVolume(AudioChannel channel) const;
    void ApplyVolume(AudioChannel channel);
    Mix_Chunk* Chunk(const AudioClip& clip);
    Mix_Music* Music(const AudioClip& clip);

    std::array<Channel, kAudioChannels> _channels;
    std::unique_ptr<MixLimiter> _limiter;  // runs on the audio thread once installed
    std::map<std::string, Mix_Chunk*> _chunks;
    std::map<std::string, Mix_Music*> _music;
};

}  // namespace engine
