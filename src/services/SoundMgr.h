#pragma once
// The game's music and sound effects by sound id (table "sound"): one music channel and a
// fixed pool of fifteen effect channels. Effect requests wait in a small ring that starts
// at most one per frame and ignores an id already waiting, so a burst of the same sound
// plays once. Requests are ignored while the player has switched sound off.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Singletons.h"
#include "engine/audio/AudioSource.h"

namespace og {

namespace Res {
class Sound;
}

class SoundMgr final : public DontDestroySingleton<SoundMgr> {
public:
    static constexpr int _maxPending = 15;  // ring size; at most fourteen ids wait

    // Music starts at once; any other sound waits for the next frame's update. An id the
    // table lacks, or an effect that finds the ring full, is refused with a warning. Throws
    // Res::TableError when the sound table cannot be loaded.
    void PlaySound(std::string_view key);
    // Loads the clip of every effect in the table now (the music streams when it plays), so
    // the first of each in play reads no file. Throws Res::TableError as PlaySound does.
    void LoadEffectClips() const;
    // The sound every button plays.
    static void PlayClickSound();
    // Music volume, 0..1; 0 mutes the music channel.
    void SetBgm(float volume);
    // 0 mutes every effect channel and anything else unmutes them; the level is not applied.
    void SetSe(float volume);
    // Music and effects at the saved volumes, or both muted while the player has switched
    // sound off; at start-up and after every change of the switch.
    void ApplyVolumes();

    // The sound switch as seen by the last request.
    bool mute() const { return _mute; }
    int pendingCount() const { return (_tail - _head + _maxPending) % _maxPending; }
    engine::AudioSource& bgmSource() const { return *_bgmSource; }
    const std::vector<engine::AudioSource*>& freeEffectSources() const { return _freeEffectSoundGameObjs; }
    const std::vector<engine::AudioSource*>& busyEffectSources() const { return _busyEffectSoundGameObjs; }

protected:
    void SingletonAwaked() override;
    void Update() override;

private:
    // The record of `key`, or null with a warning.
    static std::shared_ptr<const Res::Sound> FindSound(std::string_view key);
    void PlayPendingSounds();
    // Moves the first free channel to the busy list; null when none is free.
    engine::AudioSource* GetFreeAudioSource();

    int _head = 0;
    int _tail = 0;
    std::array<std::string, _maxPending> _pendingIds;
    // The sources live on the manager's own object, as long as it does. An effect
    // channel's number is its place in _allEffectSources.
    std::vector<engine::AudioSource*> _allEffectSources;
    std::vector<engine::AudioSource*> _freeEffectSoundGameObjs;
    std::vector<engine::AudioSource*> _busyEffectSoundGameObjs;
    engine::AudioSource* _bgmSource = nullptr;
    bool _mute = false;
};

}  // namespace og
