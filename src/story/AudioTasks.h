#pragma once
// Story tasks that play the sound effects "AudioEffects/" + name through the facade.
//
// - LoopSound starts the named loop (one per name; a loop already playing goes on), stops it, or plays it
//   for `_duration` seconds and then stops it. Loops play in skip mode too; a missing clip only logs.
// - PlaySound plays the clip once on a mixer group (nothing in skip mode or while a game loads), mutes the
//   listed mixer-volume groups one by one, and, when it waits, waits the clip's length (in skip mode as
//   well), unmutes the groups and reports success; failure when there is no such clip. A PlaySound that
//   does not wait never unmutes what it muted.
// - Neither looks at the pause: sounds and waits go on while the game is paused.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/content/Task.h"
#include "host/Fields.h"

namespace OrbelSystem::Scripting {

class LoopSound : public Task {
public:
    enum class Mode { Start = 0, Stop = 1, Duration = 2 };
    Mode mode = Mode::Start;
    std::string audioClip;  // also the loop's key
    float _duration = 1;    // seconds of play in mode Duration

    static std::shared_ptr<LoopSound> Make(std::string_view clip, Mode mode, float seconds = 1);

    TaskDurationType timingType() const override {
        return mode == Mode::Duration ? TaskDurationType::Fixed : TaskDurationType::Instant;
    }
    float duration() const override { return mode == Mode::Duration ? _duration : 0; }
    void DoAction() override;
    bool needsWaiting() const override { return mode == Mode::Duration; }
    // Duration: the loop stops now; the wait still runs out its time before it reports.
    void Cancel() override;
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("mode", mode);
        v("audioClip", audioClip);
        v("_duration", _duration);
    }
};
HOST_ENUM(LoopSound::Mode, Start, Stop, Duration);

class PlaySound : public Task {
public:
    std::string audioClip;
    std::string usedMixerGroup;  // empty: no group
    bool wait = true;
    std::vector<std::string> mutedGroups;

    std::shared_ptr<PlaySound> dontWait();
    std::shared_ptr<PlaySound> mute(std::vector<std::string> groups);

    TaskDurationType timingType() const override { return wait ? TaskDurationType::Fixed : TaskDurationType::Instant; }
    std::string description() const override { return "Play Sound " + audioClip; }
    void DoAction() override;
    bool needsWaiting() const override { return wait; }
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("audioClip", audioClip);
        v("usedMixerGroup", usedMixerGroup);
        v("wait", wait);
        v("mutedGroups", mutedGroups);
    }

private:
    std::shared_ptr<PlaySound> self();
};

}  // namespace OrbelSystem::Scripting
