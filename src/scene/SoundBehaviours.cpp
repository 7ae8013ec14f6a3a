/*
 * Plays sounds on scene objects: ambient clips that return after random pauses, single effects
 * with a callback at their end, and mixer groups muted for a while. Each frame the ambient part
 * first looks for a clip that already sounds, then lets the clips count down in list order, where
 * a clip started earlier in the pass limits those after it. An effect starts its source and leaves
 * the waiting to a routine that polls the source once per frame. Both treat a paused source as
 * still sounding.
 */
#include "scene/SoundBehaviours.h"

#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/Time.h"
#include "host/audio/AudioSource.h"

namespace OrbelSystem {

bool SourceSounding(const host::AudioSource* source) {
    return source && (source->IsPlaying() || source->IsPaused());
}

// ---- ambient clips

void AtmoSoundEffect::Initalize() {
    // The first pause is drawn like the later ones, so a clip does not sound at once unless the
    // range allows zero. Looping is switched off because a looping source would not fall silent,
    // and the countdown runs only in silence.
    currentRepeatTime = host::Random::Default().Range(MinRepeatTime, MaxRepeatTime);
    if (host::AudioSource* source = audioSource.Get()) source->loop = false;
}

bool AtmoSoundEffect::IsPlaying() const { return SourceSounding(audioSource.Get()); }

// True means sounding already or started just now; the caller has to tell the two apart. A clip
// that may not play returns before the subtraction, so its remaining pause is kept, not restarted.
bool AtmoSoundEffect::Check(bool isCloseup, bool inExclusivePlay) {
    if (IsPlaying()) return true;
    if ((isCloseup && !PlayInCloseup) || (PlayExclusive && !inExclusivePlay)) return false;
    // With 1.5 s left and frames of 0.5 s, the clip plays on the third permitted frame.
    currentRepeatTime -= host::Time::DeltaTime();
    if (currentRepeatTime > 0) return false;
    if (host::AudioSource* source = audioSource.Get()) {
        source->SetTime(0);
        source->Play();
    }
    currentRepeatTime = host::Random::Default().Range(MinRepeatTime, MaxRepeatTime);
    return true;
}

// The raw interface pointer is trusted only while the weak owner lives. When the owner is gone, or
// no room was found, the next call searches again.
IContentRoom* AtmoSounds::room() {
    if (roomOwner_) return roomCache_;
    host::Component* owner = _room.Get();
    // An assigned component that is not a room yields none; the object's own room is not tried
    // then.
    IContentRoom* found = owner ? dynamic_cast<IContentRoom*>(owner) : GetComponent<IContentRoom>();
    if (found && !owner) owner = dynamic_cast<host::Component*>(found);
    roomCache_ = found;
    roomOwner_ = host::Weak<host::Component>(found ? owner : nullptr);
    return found;
}

void AtmoSounds::OnStart() {
    for (AtmoSoundEffect& effect : soundEffects) effect.Initalize();
    // Without its room every frame would count as a close-up.
    if (!room()) host::Log::Warning("AtmoSounds on " + GetObject()->Name() + ": no room assigned or on the object");
}

void AtmoSounds::OnFrame() {
    const AtmoSoundEffect* firstPlaying = nullptr;
    for (const AtmoSoundEffect& effect : soundEffects)
        if (effect.IsPlaying()) {
            firstPlaying = &effect;
            break;
        }
    if (firstPlaying && firstPlaying->PlayExclusive) return;
    bool inExclusivePlay = firstPlaying == nullptr;  // nothing plays: an exclusive clip may start
    const Content* content = Content::Instance();
    const bool isCloseup = content && content->CurrentRoom() != room();
    for (AtmoSoundEffect& effect : soundEffects) {
        // Sampled before Check, which may start the clip: only a fresh start changes what the rest
        // of the pass may do.
        const bool wasPlaying = effect.IsPlaying();
        if (!effect.Check(isCloseup, inExclusivePlay) || wasPlaying) continue;
        // A clip started in this pass counts as playing for the rest of it, so an exclusive clip never
        // starts together with another one.
        if (effect.PlayExclusive) break;
        inExclusivePlay = false;
    }
}

// ---- sound effects

host::Registry<host::Weak<AudioEffect>>& AudioEffect::ByName() {
    // Built at first use, so effects can register in whatever order they are created.
    static host::Registry<host::Weak<AudioEffect>> table;
    return table;
}

void AudioEffect::ResetStatics() { ByName().Clear(); }

void AudioEffect::OnCreate() { ByName().Register(GetObject()->Name(), host::Weak<AudioEffect>(this)); }

host::AudioSource* AudioEffect::source() const {
    if (!_source) _source = host::Weak<host::AudioSource>(GetObject()->GetComponent<host::AudioSource>());
    return _source.Get();
}

std::string AudioEffect::name() const { return GetObject()->Name(); }

// Unlike the wait for the end, this is false for a paused sound, even though its callback is still
// pending.
bool AudioEffect::isPlaying() const {
    const host::AudioSource* s = source();
    return s && s->IsPlaying();
}

// Without a source the callback is dropped, not run. A second call leaves an earlier waiting
// routine alone, so both callbacks run once the source falls silent.
bool AudioEffect::Play(DoAfter afterCB) {
    host::AudioSource* s = source();
    if (!s) return false;
    s->Play();
    if (afterCB) StartRoutine(CallWhenEnded(std::move(afterCB)));
    return true;
}

// The source is fetched anew each frame; if it is destroyed meanwhile, the wait ends and the
// callback runs.
host::Routine AudioEffect::CallWhenEnded(DoAfter afterCB) {
    while (SourceSounding(source())) co_await host::NextFrame{};
    afterCB();
}

bool AudioEffect::Stop(bool abortCallbacks) {
    // Done before the source is checked, so callbacks are dropped even when there is no source and
    // the result is false.
    if (abortCallbacks) StopAllRoutines();
    host::AudioSource* s = source();
    if (!s) return false;
    s->Stop();
    return true;
}

// ---- muting

void MuteAudioWhenEnabled::OnEnable() {
    if (Content* content = Content::Instance()) content->MuteMixerGroups(MixerGroupsToMute);
}

// Resumes whatever the list holds now, so the list must not change while the component is enabled.
void MuteAudioWhenEnabled::OnDisable() {
    if (Content* content = Content::Instance()) content->ResumeMixerGroups(MixerGroupsToMute);
}

}  // namespace OrbelSystem
