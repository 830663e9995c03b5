#include "engine/backend/sdl/SdlMixerDevice.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChunkSize = 1024;

int MixerChannel(AudioChannel channel) { return channel - 1; }
}  // namespace

SdlMixerDevice::SdlMixerDevice() {
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0)
        throw std::runtime_error(std::string("cannot open the audio output: ") + Mix_GetError());
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kEffectChannels);
}

SdlMixerDevice::~SdlMixerDevice() {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : _music) Mix_FreeMusic(music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
}

void SdlMixerDevice::Check(AudioChannel channel) {
    if (channel < 0 || channel > kEffectChannels)
        throw std::out_of_range("no audio channel " + std::to_string(channel));
}

Mix_Chunk* SdlMixerDevice::Chunk(const AudioClip& clip) {
    const std::string path = clip.file().string();
    if (auto it = _chunks.find(path); it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    // Cached even when null, so a broken file is reported once.
    if (!chunk) Log::Error("Cannot play sound " + path + ": " + Mix_GetError());
    _chunks.emplace(path, chunk);
    return chunk;
}

Mix_Music* SdlMixerDevice::Music(const AudioClip& clip) {
    const std::string path = clip.file().string();
    if (auto it = _music.find(path); it != _music.end()) return it->second;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) Log::Error("Cannot play music " + path + ": " + Mix_GetError());
    _music.emplace(path, music);
    return music;
}

void SdlMixerDevice::Start(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, bool loop) {
    Check(channel);
    Stop(channel);
    if (!clip) return;
    const int loops = loop ? -1 : 0;
    if (channel == kMusicChannel) {
        if (Mix_Music* music = Music(*clip); music && Mix_PlayMusic(music, loops) != 0)
            Log::Error("Cannot play music " + clip->file().string() + ": " + Mix_GetError());
    } else if (Mix_Chunk* chunk = Chunk(*clip); chunk && Mix_PlayChannel(MixerChannel(channel), chunk, loops) < 0) {
        Log::Error("Cannot play sound " + clip->file().string() + ": " + Mix_GetError());
    }
    ApplyVolume(channel);
}

void SdlMixerDevice::Stop(AudioChannel channel) {
    Check(channel);
    if (channel == kMusicChannel) Mix_HaltMusic();
    else Mix_HaltChannel(MixerChannel(channel));
}

void SdlMixerDevice::SetMuted(AudioChannel channel, bool muted) {
    Check(channel);
    _channels[static_cast<size_t>(channel)].muted = muted;
    ApplyVolume(channel);
}

void SdlMixerDevice::SetVolume(AudioChannel channel, float volume) {
    Check(channel);
    _channels[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume(channel);
}

int SdlMixerDevice::mixerVolume(AudioChannel channel) const {
    Check(channel);
    return channel == kMusicChannel ? Mix_VolumeMusic(-1) : Mix_Volume(MixerChannel(channel), -1);
}

int SdlMixerDevice::TargetVolume(AudioChannel channel) const {
    const Channel& c = _channels[static_cast<size_t>(channel)];
    return c.muted ? 0 : static_cast<int>(std::lround(c.volume * MIX_MAX_VOLUME));
}

void SdlMixerDevice::ApplyVolume(AudioChannel channel) {
    if (channel == kMusicChannel) Mix_VolumeMusic(TargetVolume(channel));
    else Mix_Volume(MixerChannel(channel), TargetVolume(channel));
}

bool SdlMixerDevice::IsPlaying(AudioChannel channel) const {
    Check(channel);
    return channel == kMusicChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(MixerChannel(channel)) != 0;
}

}  // namespace engine
