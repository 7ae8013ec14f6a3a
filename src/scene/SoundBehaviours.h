#pragma once
// The sound of rooms and scene objects:
// - AtmoSounds (on a room) plays its ambient clips again and again after random pauses. The pause before
//   the next play is drawn when a clip starts and counts down only while the clip is silent and may play:
//   not while a close-up lies over the room (unless PlayInCloseup), and, for an exclusive clip, not while
//   any other clip plays. While the first playing clip in the list is exclusive, or an exclusive clip has
//   just started, nothing else starts or counts.
// - AudioEffect, a sound effect on a scene object that the story can play and wait for (IPlayable); every
//   one is listed under its object's name in AudioEffect::ByName(), the later one of a name replacing the
//   earlier.
// - MuteAudioWhenEnabled mutes mixer groups while it is enabled (through the running facade).
//
// A source paused with the game has not ended: an ambient clip paused that way is not restarted, and a
// sound effect paused that way does not report its end, until it plays on.
#include <string>
#include <vector>

#include "core/SceneSide.h"
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Registry.h"
#include "story/flow/IPlayable.h"

namespace host {
class AudioSource;
}

namespace OrbelSystem {

class IContentRoom;

// Playing, or paused while it played.
bool SourceSounding(const host::AudioSource* source);

struct AtmoSoundEffect {
    host::Weak<host::AudioSource> audioSource;
    float MinRepeatTime = 1;  // seconds
    float MaxRepeatTime = 2;
    bool PlayExclusive = false;
    bool PlayInCloseup = false;
    float currentRepeatTime = 0;  // seconds left before the next play

    // Draws the first pause; the source does not loop.
    void Initalize();
    bool IsPlaying() const;
    // Counts down by the frame time when the clip may play now and plays it when the pause has run out;
    // whether it plays.
    bool Check(bool isCloseup, bool inExclusivePlay);

    template <class V>
    void VisitFields(V& v) {
        v("audioSource", audioSource);
        v("MinRepeatTime", MinRepeatTime);
        v("MaxRepeatTime", MaxRepeatTime);
        v("PlayExclusive", PlayExclusive);
        v("PlayInCloseup", PlayInCloseup);
    }
};

class AtmoSounds : public host::Component {
public:
    host::Weak<host::Component> _room;  // else the room on the same object
    std::vector<AtmoSoundEffect> soundEffects;

    template <class V>
    void VisitFields(V& v) {
        v("_room", _room);
        v("soundEffects", soundEffects);
    }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    IContentRoom* room();
    IContentRoom* roomCache_ = nullptr;  // valid while roomOwner_ lives
    host::Weak<host::Component> roomOwner_;
};

class AudioEffect : public host::Component, public IPlayable {
public:
    static host::Registry<host::Weak<AudioEffect>>& ByName();
    static void ResetStatics();

    // False without an audio source; otherwise plays, and afterCB runs once the sound has ended.
    bool Play(DoAfter afterCB) override;
    bool isPlaying() const override;
    std::string name() const override;
    // abortCallbacks: a waiting callback is dropped; otherwise it runs at its next check.
    bool Stop(bool abortCallbacks);

protected:
    void OnCreate() override;

private:
    host::AudioSource* source() const;
    host::Routine CallWhenEnded(DoAfter afterCB);
    mutable host::Weak<host::AudioSource> _source;
};

class MuteAudioWhenEnabled : public host::Component {
public:
    std::vector<std::string> MixerGroupsToMute;

    template <class V>
    void VisitFields(V& v) {
        v("MixerGroupsToMute", MixerGroupsToMute);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace OrbelSystem
