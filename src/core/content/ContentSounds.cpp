#include "core/content/Content.h"

#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"

namespace OrbelSystem {

host::AudioMixer* Content::MainMixer() const {
    host::AudioSystem* audio = GetObject() ? host::AudioSystem::For(GetWorld()) : nullptr;
    return audio ? &audio->Mixer() : nullptr;
}

host::AudioSource* Content::NewSource(const ClipPtr& clip, std::string_view mixerGroup, bool loop) {
    auto* source = GetObject()->AddComponent<host::AudioSource>();
    source->clip = clip;
    source->loop = loop;
    source->outputGroupName = std::string(mixerGroup);
    source->Play();
    return source;
}

void Content::PlaySound(const host::AudioClipPtr& clip, std::string_view mixerGroup) {
    if (InSkipMode() || isLoading) return;
    if (!clip) {
        host::Log::Error("Could not execute " + GetObject()->Name());
        return;
    }
    playingSounds.emplace_back(NewSource(clip, mixerGroup, false));
}

namespace {
host::AudioClipPtr Effect(const std::string& name) {
    const std::string path = "AudioEffects/" + name;
    return host::AudioClip::Exists(path) ? host::AudioClip::Load(path) : nullptr;
}
}  // namespace

void Content::PlaySound(std::string_view name, std::string_view mixerGroup) {
    if (InSkipMode() || isLoading) return;
    const std::string key(name);
    host::AudioClipPtr clip = Effect(key);
    if (!clip) {
        host::Log::Error("Could not execute " + key);
        return;
    }
    playingSounds.emplace_back(NewSource(clip, mixerGroup, false));
}

void Content::StopPlayingSounds() {
    auto sounds = std::move(playingSounds);
    playingSounds.clear();
    // Destroyed as well: once out of the list nothing would clean them up.
    for (auto& weak : sounds)
        if (host::AudioSource* source = weak.Get()) {
            source->Stop();
            source->Destroy();
        }
}

void Content::LoopSound(std::string_view name) {
    const std::string key(name);
    if (const auto* playing = loopingSounds.Find(key); playing && playing->Get()) return;
    host::AudioClipPtr clip = Effect(key);
    if (!clip) {
        host::Log::Error("Could not execute " + key);
        return;
    }
    loopingSounds.Register(key, host::Weak<host::AudioSource>(NewSource(clip, "ObjectSounds", true)));
}

void Content::StopLoopSound(std::string_view name) {
    const auto* loop = loopingSounds.Find(name);
    if (!loop) return;
    if (host::AudioSource* source = loop->Get()) {
        source->Stop();
        source->Destroy();
    }
    loopingSounds.Remove(name);
}

void Content::StopAllLoops() {
    for (auto& [name, weak] : loopingSounds)
        if (host::AudioSource* source = weak.Get()) {
            source->Stop();
            source->Destroy();
        }
    loopingSounds.Clear();
}

void Content::MuteMixerGroups(const std::vector<std::string>& groups) {
    Neighbours::Interface().MuteMixerGroups(groups, true);
}

void Content::ResumeMixerGroups(const std::vector<std::string>& groups) {
    Neighbours::Interface().MuteMixerGroups(groups, false);
}

void Content::PlayDefault(const ClipPtr& over, const ClipPtr& fallback, std::string_view group, const char* logWord) {
    const ClipPtr& clip = over ? over : fallback;
    if (!clip) return;
    if (logWord) host::Log::Info(std::string("Playing ") + logWord + " " + clip->Name() + " Sound.");
    PlaySound(clip, group);
}

IClickFeedback* Content::click() {
    if (!click_)
        if (auto* feedback = GetObject()->GetComponent<IClickFeedback>())
            click_ = host::Weak<host::Component>(dynamic_cast<host::Component*>(feedback));
    return dynamic_cast<IClickFeedback*>(click_.Get());
}

void Content::PlayNavMeshClickSound(const ClipPtr& clip) { PlayDefault(clip, NavMeshClickSound, "UI", nullptr); }
void Content::PlaySnapSound(const ClipPtr& clip) { PlayDefault(clip, SnapSound, "ObjectSounds", nullptr); }
void Content::PlayUnSnapSound(const ClipPtr& clip) { PlayDefault(clip, UnSnapSound, "ObjectSounds", nullptr); }
void Content::PlaySwitchOnSound(const ClipPtr& clip) { PlayDefault(clip, SwitchOnSound, "ObjectSounds", nullptr); }
void Content::PlaySwitchOffSound(const ClipPtr& clip) { PlayDefault(clip, SwitchOffSound, "ObjectSounds", nullptr); }
void Content::PlayPlaceSound(const ClipPtr& clip) { PlayDefault(clip, PlaceSound, "ObjectSounds", nullptr); }
void Content::PlayOpenSound(const ClipPtr& clip) { PlayDefault(clip, OpenSound, "ObjectSounds", "Open"); }
void Content::PlayCloseSound(const ClipPtr& clip) { PlayDefault(clip, CloseSound, "ObjectSounds", "Close"); }

}  // namespace OrbelSystem
