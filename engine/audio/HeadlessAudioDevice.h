#pragma once
// A device that makes no sound but keeps time: a clip plays for exactly its length on the
// device's clock, which moves only by Advance. What each channel was last told is kept for
// tests to read.

#include <array>
#include <memory>

#include "engine/audio/AudioDevice.h"

namespace engine {

class HeadlessAudioDevice final : public AudioDevice {
public:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;  // the last clip started; kept after it ends
        bool loop = false;
        bool playing = false;  // started and not stopped; see IsPlaying for the clip's end
        bool muted = false;
        float volume = 1.0f;
        double startedAt = 0.0;  // device clock at Start
        int starts = 0;          // Start calls so far
    };

    void Start(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, bool loop) override;
    void Stop(AudioChannel channel) override;
    void SetMuted(AudioChannel channel, bool muted) override;
    void SetVolume(AudioChannel channel, float volume) override;
    bool IsPlaying(AudioChannel channel) const override;
    void Advance(double seconds) override { _clock += seconds; }

    // Throws std::out_of_range for a channel outside 0..kEffectChannels.
    const Channel& channel(AudioChannel channel) const;
    double clock() const { return _clock; }

private:
    Channel& At(AudioChannel channel);

    std::array<Channel, kAudioChannels> _channels;
    double _clock = 0.0;
};

}  // namespace engine
