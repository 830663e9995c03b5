/*
 * Plays clips through SDL_mixer, with one music channel and a set of effect channels behind the
 * same interface. Start stops the channel, fetches the decoded file from a cache keyed by path and
 * plays it, then sets the level from the channel's stored volume and mute. Levels are scaled down
 * for headroom, and a limiter runs over the finished mix on the audio thread when the output is
 * 16-bit.
 */
#include "engine/backend/sdl/SdlMixerDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/backend/sdl/AlsaMessages.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kChunkSize = 1024;

// Engine channel 1 is mixer channel 0, and 15 is 14. The music channel must not come here: it
// would give -1, which SDL_mixer takes as every channel.
int MixerChannel(AudioChannel channel) { return channel - 1; }
}  // namespace

SdlMixerDevice::SdlMixerDevice() {
    SilenceAlsaMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("cannot open the audio output: ") + SDL_GetError());
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kChunkSize) != 0) {
        const std::string why = Mix_GetError();
        // The audio subsystem stays up until SDL quits with the window: quitting it here
        // waits for ALSA's device watcher thread (up to 100 ms) before the first frame.
        throw std::runtime_error("cannot open the audio output: " + why);
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kEffectChannels);
    // The bound is inclusive because the music channel is counted besides the effects; this puts
    // each one at the headroom level before anything plays.
    for (AudioChannel channel = 0; channel <= kEffectChannels; ++channel) ApplyVolume(channel);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // The device may open in another format than the one requested, and the limiter reads the
    // stream as native 16-bit samples, so it is installed for that format alone.
    if (format == AUDIO_S16SYS) {
        _limiter = std::make_unique<MixLimiter>(rate, channels);
        Mix_SetPostMix(
            [](void* limiter, Uint8* stream, int bytes) {
                static_cast<MixLimiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream),
                                                           static_cast<size_t>(bytes) / sizeof(int16_t));
            },
            _limiter.get());
    } else {
        Log::Warning("The audio output is not 16-bit: loud moments may clip");
    }
}

SdlMixerDevice::~SdlMixerDevice() {
    // The callback holds a bare pointer to the limiter, so it is removed before the members are
    // destroyed.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    // Playback has been halted by now, so nothing is using these when they are freed; this must
    // also come before the mixer closes. Null entries from failed loads are accepted by both free
    // calls.
    for (auto& [path, music] : _music) Mix_FreeMusic(music);
    for (auto& [path, chunk] : _chunks) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerDevice::Check(AudioChannel channel) {
    if (channel < 0 || channel > kEffectChannels)
        throw std::out_of_range("no audio channel " + std::to_string(channel));
}

namespace {
// Decodes a file once; a failure is cached too (as null), so a broken file is reported once.
template <class T, class Load>
T* LoadOnce(std::map<std::string, T*>& cache, const AudioClip& clip, Load load, const char* what) {
    const std::string path = clip.file().string();
    // Tests for the entry, not the pointer, since a stored null means the load has already failed.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    T* loaded = load(path.c_str());
    if (!loaded) Log::Error(std::string("Cannot play ") + what + " " + path + ": " + Mix_GetError());
    cache.emplace(path, loaded);
    return loaded;
}
}  // namespace

Mix_Chunk* SdlMixerDevice::Chunk(const AudioClip& clip) {
    return LoadOnce(
        _chunks, clip, [](const char* path) { return Mix_LoadWAV(path); }, "sound");
}

Mix_Music* SdlMixerDevice::Music(const AudioClip& clip) { return LoadOnce(_music, clip, Mix_LoadMUS, "music"); }

void SdlMixerDevice::Start(AudioChannel channel, const std::shared_ptr<const AudioClip>& clip, bool loop) {
    Check(channel);
    // Stopping comes first, so a null clip or a failed load leaves the channel silent instead of
    // playing its previous sound.
    Stop(channel);
    if (!clip) return;
    // SDL_mixer repeats without end for -1 and plays once for 0.
    const int loops = loop ? -1 : 0;
    if (channel == kMusicChannel) {
        if (Mix_Music* music = Music(*clip); music && Mix_PlayMusic(music, loops) != 0)
            Log::Error("Cannot play music " + clip->file().string() + ": " + Mix_GetError());
    } else if (Mix_Chunk* chunk = Chunk(*clip); chunk && Mix_PlayChannel(MixerChannel(channel), chunk, loops) < 0) {
        Log::Error("Cannot play sound " + clip->file().string() + ": " + Mix_GetError());
    }
    // Volume and mute belong to the channel, not the clip, so they carry over to whatever starts
    // next.
    ApplyVolume(channel);
}

void SdlMixerDevice::Stop(AudioChannel channel) {
    Check(channel);
    if (channel == kMusicChannel)
        Mix_HaltMusic();
    else
        Mix_HaltChannel(MixerChannel(channel));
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
    // Passing -1 as the volume reads the current level without changing it.
    return channel == kMusicChannel ? Mix_VolumeMusic(-1) : Mix_Volume(MixerChannel(channel), -1);
}

int SdlMixerDevice::TargetVolume(AudioChannel channel) const {
    const Channel& c = _channels[static_cast<size_t>(channel)];
    // Half volume with a headroom of one half gives 0.5 * 0.5 * 128 = 32. Muting leaves the stored
    // volume alone, so unmuting restores it.
    return c.muted ? 0 : static_cast<int>(std::lround(c.volume * MixLimiter::kHeadroom * MIX_MAX_VOLUME));
}

void SdlMixerDevice::ApplyVolume(AudioChannel channel) {
    if (channel == kMusicChannel)
        Mix_VolumeMusic(TargetVolume(channel));
    else
        Mix_Volume(MixerChannel(channel), TargetVolume(channel));
}

bool SdlMixerDevice::IsPlaying(AudioChannel channel) const {
    Check(channel);
    return channel == kMusicChannel ? Mix_PlayingMusic() != 0 : Mix_Playing(MixerChannel(channel)) != 0;
}

}  // namespace engine
