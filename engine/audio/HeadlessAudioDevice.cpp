/*
 * Keeps a record per channel and works out from the clock whether a clip still sounds, so nothing
 * has to run when a clip ends. Channel access goes through Index, which rejects bad numbers before
 * the array is touched.
 */
#include "engine/audio/HeadlessAudioDevice.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
size_t Index(AudioChannel channel) {
    if (channel < 0 || channel >= kAudioChannels)
        throw std::out_of_range("no audio channel " + std::to_string(channel));
    return static_cast<size_t>(channel);
}
}  // namespace

const HeadlessAudioDevice::Channel& HeadlessAudioDevice::channel(AudioChannel channel) const {
    return _channels[Index(channel)];
}

HeadlessAudioDevice::Channel& HeadlessAudioDevice::At(AudioChannel channel) { return _channels[Index(channel)]; }

void HeadlessAudioDevice::Start(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, bool loop) {
    Channel& c = At(channel);
    c.clip = clip;
    c.loop = loop;
    // A null clip never counts as playing, which lets IsPlaying use the clip without a null check.
    c.playing = clip != nullptr;
    c.startedAt = _clock;
    ++c.starts;
}

void HeadlessAudioDevice::Stop(AudioChannel channel) { At(channel).playing = false; }

void HeadlessAudioDevice::SetMuted(AudioChannel channel, bool muted) { At(channel).muted = muted; }

void HeadlessAudioDevice::SetVolume(AudioChannel channel, float volume) { At(channel).volume = volume; }

bool HeadlessAudioDevice::IsPlaying(AudioChannel channel) const {
    const Channel& c = this->channel(channel);
    if (!c.playing) return false;
    const double length = c.clip->length();
    // A looping clip of no length would never sound; it counts as ended.
    if (c.loop) return length > 0.0;
    // A 2 second clip started at 5.0 still plays at 6.9 and has ended at exactly 7.0.
    return _clock - c.startedAt < length;
}

}  // namespace engine
