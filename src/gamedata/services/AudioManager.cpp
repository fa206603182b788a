/*
 * Plays sound effects on a pool of sources and music on one source of its own, as components of
 * the object given to Init. A sound key goes through the clip cache to a source that is taken from
 * `pool_` or newly added, and that then sits in `inUse_`. Stopping a sound only empties its
 * source; Update later moves it back to `pool_`, so sources are reused only while Update keeps
 * running. Music keeps its own handle and the last requested path, even when muted, which lets an
 * unmute start the track.
 */
#include "gamedata/services/AudioManager.h"

#include "base/const/AppConst.h"
#include "engine/core/GameObject.h"
#include "framework/LogUtility.h"
#include "gamedata/game/GameDataManager.h"
#include "gamedata/records/BaseData.h"

namespace tessavel {

namespace {

// Room for the raised limit of the busiest screen without growing.
constexpr size_t kInitialCapacity = 21;

// Null while there is no settings record, so callers must test it. The lookup is repeated on each
// call, so a changed volume applies from the next play.
const BaseData* Settings() {
    return GameDataManager::Instance().BaseData.get();
}
bool SoundMuted() {
    const BaseData* b = Settings();
    return b && b->SoundSilience;
}
bool MusicMuted() {
    const BaseData* b = Settings();
    return b && b->MusicSilience;
}
float SoundVolume() {
    const BaseData* b = Settings();
    return b ? b->SoundVolume : 1.0f;
}
float MusicVolume() {
    const BaseData* b = Settings();
    return b ? b->MusicVolume : 1.0f;
}

// Stops the source's sound and takes its clip off.
void Silence(engine::AudioSource& source) {
    source.Stop();
    source.SetClip(nullptr);
}

}  // namespace

AudioManager::AudioManager() {
    inUse_.reserve(kInitialCapacity);
    clips_.reserve(kInitialCapacity);
}

// Cuts the folder first and the extension second: "SoundCommon/Click.ogg" becomes "Click.ogg",
// then "Click". A dot in first place is kept, so ".ogg" stays whole. The result is a view, not a
// copy, and must not outlive the name it points into.
std::string_view AudioManager::ClipName(const engine::AudioClip& clip) {
    std::string_view name = clip.name();
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return name;
}

void AudioManager::Init(engine::GameObject* gameObject) {
    // Binding the same object twice adds no second music source, but if the first attempt got
    // none, a repeated call tries again.
    if (!gameObject || (bind_.get() == gameObject && music_)) return;
    bind_ = gameObject;
    engine::AudioSource* music = gameObject->AddComponent<engine::AudioSource>();
    if (!music) return;
    music->SetMusicStream(true);
    music->SetLoop(true);
    music->SetEnabled(false);
    music_ = music;
}

bool AudioManager::IsLoaded(const std::string& key) const {
    auto it = clips_.find(key);
    return it != clips_.end() && it->second.Succeeded();
}

engine::AudioSource* AudioManager::PlaySound(const std::string& soundPath, bool loop) {
    if (AppConst::LogOpen) LogUtility::Log("PlaySound = > {0}", soundPath);
    if (SoundMuted()) {
        // A play request while muted also empties the clip cache, the click aside, so the first
        // play after an unmute loads its clip again.
        ClearSound();
        return nullptr;
    }
    std::shared_ptr<engine::AudioClip> clip;
    if (auto it = clips_.find(soundPath); it != clips_.end()) {
        if (!it->second.Succeeded()) return nullptr;
        clip = it->second.Result();
    } else {
        // The first play of a key blocks on its load; a failed load is cached all the same.
        auto handle = engine::AssetStore::Instance().LoadAsync<engine::AudioClip>(soundPath);
        clip = handle.WaitForCompletion();
        clips_.emplace(soundPath, std::move(handle));
        if (!clip) return nullptr;
    }
    return PlaySound(std::move(clip), SoundVolume(), loop);
}

engine::AudioSource* AudioManager::PlaySound(std::shared_ptr<engine::AudioClip> clip, float soundVolume,
                                             bool loop) {
    // A source given no clip would only hold a place in the pool.
    if (!clip) return nullptr;
    engine::AudioSource* source = nullptr;
    if (!pool_.empty()) {
        // Copied before the pop destroys the queue's element. If the component was destroyed
        // meanwhile, the reference is empty and a new source is tried below.
        engine::Ref<engine::AudioSource> reused = pool_.front();
        pool_.pop_front();
        if (reused) {
            source = reused.get();
            inUse_.push_back(reused);
        }
    }
    if (!source) {
        // With the default limit of 10 and no free source, a request is served while nine are in
        // use and refused at ten.
        if (!bind_ || static_cast<int>(inUse_.size()) >= maxPoolCount_) return nullptr;  // dropped
        source = bind_->AddComponent<engine::AudioSource>();
        if (!source) return nullptr;
        inUse_.emplace_back(source);
    }
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    source->SetVolume(soundVolume);
    source->SetEnabled(true);
    source->Play();
    return source;
}

void AudioManager::PlayMusic(const std::string& musicPath) {
    const bool same = currentMusicPath_ && *currentMusicPath_ == musicPath;
    currentMusicPath_ = musicPath;
    if (MusicMuted()) {
        StopMusic();
        ReleaseMusicHandle();
        return;
    }
    if (!same) {
        StopMusic();
        ReleaseMusicHandle();
    }
    if (musicHandle_.IsValid()) {
        // Still loading: its completion starts the track. Loaded: start it again from the top.
        if (musicHandle_.Succeeded()) PlayMusic(musicHandle_.Result(), MusicVolume());
        return;
    }
    // Stored before the callback is attached, because the callback compares its own handle with
    // this member.
    musicHandle_ = engine::AssetStore::Instance().LoadAsync<engine::AudioClip>(musicPath);
    musicHandle_.Completed([this](engine::AssetHandle<engine::AudioClip> loaded) {
        // A handle replaced or released meanwhile runs no callback; a mute that came while the
        // clip loaded keeps it silent until the unmute plays it.
        if (!(loaded == musicHandle_) || !loaded.Succeeded() || MusicMuted()) return;
        PlayMusic(loaded.Result(), MusicVolume());
    });
}

void AudioManager::PlayMusic(std::shared_ptr<engine::AudioClip> clip, float soundVolume) {
    engine::AudioSource* music = music_.get();
    if (!music) return;
    music->SetClip(std::move(clip));
    music->SetLoop(true);
    music->SetVolume(soundVolume);
    music->SetEnabled(true);
    music->Play();
}

void AudioManager::StopMusic() {
    engine::AudioSource* music = music_.get();
    if (!music || !music->isPlaying()) return;
    Silence(*music);
    music->SetEnabled(false);
}

void AudioManager::ResumeMusic() {
    // The copy keeps the argument apart from `currentMusicPath_`, which PlayMusic assigns. The
    // path being the same, a clip still held is restarted without a new load.
    if (currentMusicPath_) PlayMusic(std::string(*currentMusicPath_));
}

void AudioManager::StopAllSounds() {
    for (const auto& ref : inUse_) {
        engine::AudioSource* source = ref.get();
        // A silenced source stays in `inUse_` until Update collects it, so this loop leaves the
        // vector unchanged.
        if (source && source->clip() && ClipName(*source->clip()) != kClickName) Silence(*source);
    }
    if (AppConst::LogOpen) LogUtility::Log("停止全部音效");
}

void AudioManager::StopSoundByName(std::string_view soundName) {
    for (const auto& ref : inUse_) {
        engine::AudioSource* source = ref.get();
        if (source && source->clip() && ClipName(*source->clip()) == soundName) Silence(*source);
    }
}

void AudioManager::ClearSound() {
    StopAllSounds();
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (it->first == kClickKey) {
            ++it;
            continue;
        }
        it->second.Release();
        it = clips_.erase(it);
    }
}

void AudioManager::UpdateMusicMute(bool mute) {
    if (mute)
        StopMusic();
    else
        ResumeMusic();
}

void AudioManager::UpdateSoundMute(bool mute) {
    // Unmuting restarts nothing: a looping sound stopped by the mute has to be played again by its
    // caller.
    if (mute) StopAllSounds();
}

void AudioManager::Update() {
    // With a limit of 10, a free pool of 12 is cut to 11 in this frame and to 10 in the next.
    if (static_cast<int>(pool_.size()) > maxPoolCount_) {
        engine::Ref<engine::AudioSource> surplus = pool_.front();
        pool_.pop_front();
        if (surplus) engine::Destroy(surplus.get());
    }
    // Compacts in place: a looping sound stays until somebody stops it; a source destroyed by
    // somebody else is forgotten.
    size_t kept = 0;
    for (size_t i = 0; i < inUse_.size(); ++i) {
        engine::AudioSource* source = inUse_[i].get();
        if (!source) continue;
        if (source->isPlaying()) {
            // With A playing, B finished and C playing, B goes to the pool, C moves from slot 2 to
            // slot 1, and the resize leaves A and C in their old order.
            if (kept != i) inUse_[kept] = inUse_[i];
            ++kept;
            continue;
        }
        source->SetClip(nullptr);
        source->SetEnabled(false);
        pool_.push_back(inUse_[i]);
    }
    inUse_.resize(kept);
}

void AudioManager::OnDestroy() {
    ClearSound();
    // A limit of 0 makes PlaySound refuse to add sources and lets Update drain the free pool.
    maxPoolCount_ = 0;
    ReleaseMusicHandle();
}

void AudioManager::ReleaseMusicHandle() {
    if (musicHandle_.IsValid()) musicHandle_.Release();
    musicHandle_ = {};
}

void AudioManager::ResetForTests() {
    auto destroy = [](const engine::Ref<engine::AudioSource>& ref) {
        if (engine::AudioSource* source = ref.get()) engine::DestroyImmediate(source);
    };
    for (const auto& ref : inUse_) destroy(ref);
    for (const auto& ref : pool_) destroy(ref);
    destroy(music_);
    inUse_.clear();
    pool_.clear();
    music_ = {};
    for (auto& [key, handle] : clips_) handle.Release();
    clips_.clear();
    ReleaseMusicHandle();
    currentMusicPath_.reset();
    bind_ = {};
    // Undoes the 0 that OnDestroy leaves, so that sources can be made again after the next Init.
    maxPoolCount_ = kDefaultPoolCount;
}

}  // namespace tessavel
