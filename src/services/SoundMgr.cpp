/*
 * Plays music on one source and feeds effects through a ring of ids to a pool of sources.
 * PlaySound starts music itself but only queues an effect; Update then starts at most one waiting
 * effect and returns finished sources to the free list. SingletonAwaked creates the sources, so it
 * must run before any of this. While _mute is set Update does nothing, so waiting ids stay until a
 * later request finds sound on.
 */
#include "services/SoundMgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/ResourceMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/trace/Trace.h"
#include "services/GameServices.h"
#include "state/GameInfo.h"
#include "state/SaveMgr.h"

namespace og {

namespace {
// `channel` is "bgm" or the effect channel's number, 0..14. Builds nothing untraced.
template <class Channel>
void TraceStart(std::string_view key, const Channel& channel) {
    if (engine::Trace::enabled()) engine::Trace::Emit("sound", {{"id", key}, {"channel", channel}});
}
}  // namespace

void SoundMgr::SingletonAwaked() {
    _bgmSource = &gameObject().AddComponent<engine::AudioSource>();
    _bgmSource->SetLoop(true);
    _bgmSource->SetMusic(true);
    for (int i = 0; i < engine::kEffectChannels; ++i) {
        engine::AudioSource* source = &gameObject().AddComponent<engine::AudioSource>();
        _allEffectSources.push_back(source);
        _freeEffectSoundGameObjs.push_back(source);
    }
    // A channel moves between the lists as it plays and ends: room for all in each.
    _busyEffectSoundGameObjs.reserve(_allEffectSources.size());
}

void SoundMgr::PlayClickSound() {
    if (SoundMgr* mgr = Instance()) mgr->PlaySound("click");
}

std::shared_ptr<const Res::Sound> SoundMgr::FindSound(std::string_view key) {
    auto record = ResourceMgr::Instance()->soundLoader()->GetData(key);
    if (!record) engine::Log::Warning("No sound with id " + std::string(key) + "; not played");
    return record;
}

void SoundMgr::PlaySound(std::string_view key) {
    if (key.empty()) return;
    const GameServices* mgr = GameServices::Find();
    const GameInfo* info = mgr ? mgr->gameInfo() : nullptr;
    // Without a manager or records, sound counts as on.
    _mute = info && info->etcInfo().SoundOff();
    if (_mute) return;
    const auto record = FindSound(key);
    if (!record) return;

    if (record->_type == SoundType::Bgm) {
        _bgmSource->SetClip(engine::AudioClip::Load(record->_path));
        _bgmSource->SetLoop(record->_loop);
        _bgmSource->Play();
        if (_bgmSource->isPlaying()) TraceStart(key, "bgm");
        return;
    }
    // Only waiting ids are compared, so an effect that is already playing can be queued again.
    for (int i = _head; i != _tail; i = (i + 1) % _maxPending)
        if (_pendingIds[i] == key) return;
    // One slot stays empty: a full ring would read as an empty one.
    const int next = (_tail + 1) % _maxPending;
    // With _head 0 and _tail 14, next is 0: fourteen ids wait and another is refused.
    if (next == _head) {
        engine::Log::Warning("Sound queue full; " + std::string(key) + " not played");
        return;
    }
    // Copies the text, since the caller's view may be gone by the next frame.
    _pendingIds[_tail].assign(key);
    _tail = next;
}

void SoundMgr::LoadEffectClips() const {
    ResourceMgr::Instance()->soundLoader()->ForEachRecord([](const Res::Sound& sound) {
        if (sound._type != SoundType::Bgm && !sound._path.empty()) engine::AudioClip::Load(sound._path);
    });
}

void SoundMgr::SetBgm(float volume) {
    _bgmSource->SetVolume(volume);
    _bgmSource->SetMute(volume == 0.0f);
}

void SoundMgr::SetSe(float volume) {
    for (engine::AudioSource* source : _allEffectSources) source->SetMute(volume == 0.0f);
}

void SoundMgr::ApplyVolumes() {
    const GameServices* mgr = GameServices::Find();
    const GameInfo* info = mgr ? mgr->gameInfo() : nullptr;
    const bool soundOff = info && info->etcInfo().SoundOff();
    // The saved volumes are only read here, so they come back when sound is switched on and this
    // runs again.
    SetBgm(soundOff ? 0.0f : SaveMgr::LoadBgmVolume());
    SetSe(soundOff ? 0.0f : SaveMgr::LoadSeVolume());
}

void SoundMgr::Update() {
    if (_mute) return;
    PlayPendingSounds();
    // Walks backwards because erase shifts only the later entries, which have been visited
    // already.
    for (size_t i = _busyEffectSoundGameObjs.size(); i-- > 0;) {
        engine::AudioSource* source = _busyEffectSoundGameObjs[i];
        if (source->isPlaying()) continue;
        _busyEffectSoundGameObjs.erase(_busyEffectSoundGameObjs.begin() + static_cast<std::ptrdiff_t>(i));
        _freeEffectSoundGameObjs.push_back(source);
    }
}

void SoundMgr::PlayPendingSounds() {
    if (_head == _tail) return;
    const std::string& key = _pendingIds[_head];
    // Ids are checked against the table when asked for, and the table never changes.
    const auto record = FindSound(key);
    engine::AudioSource* source = GetFreeAudioSource();
    // With every channel busy _head stays put, so the same id is tried again next frame.
    if (!source) return;
    source->SetIgnoreListenerVolume(true);
    source->Stop();
    source->SetClip(record ? engine::AudioClip::Load(record->_path) : nullptr);
    source->SetLoop(false);
    if (record && record->_delay > 0.0f)
        source->PlayDelayed(record->_delay);
    else
        source->Play();
    // A source that did not start is still on the busy list; the loop in Update frees it in the
    // same frame.
    if (source->isPlaying()) {
        const auto channel = std::find(_allEffectSources.begin(), _allEffectSources.end(), source);
        TraceStart(key, channel - _allEffectSources.begin());
    }
    // Moves on even when nothing started, so one unplayable sound cannot block those behind it. It
    // comes last because key refers to this slot.
    _head = (_head + 1) % _maxPending;
}

engine::AudioSource* SoundMgr::GetFreeAudioSource() {
    if (_freeEffectSoundGameObjs.empty()) return nullptr;
    engine::AudioSource* source = _freeEffectSoundGameObjs.front();
    _busyEffectSoundGameObjs.push_back(source);
    // Channels leave at the front and return at the back, so the one free longest is used next.
    _freeEffectSoundGameObjs.erase(_freeEffectSoundGameObjs.begin());
    return source;
}

}  // namespace og
