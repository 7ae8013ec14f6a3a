#include "story/AudioTasks.h"

#include "core/Neighbours.h"
#include "core/content/Content.h"
#include "host/audio/AudioClip.h"

namespace OrbelSystem::Scripting {

namespace {
void StopLoop(const std::string& clip) {
    if (Content* content = Content::Instance()) content->StopLoopSound(clip);
}

// One group at a time, so an unknown name is logged alone and the others still change.
void MuteEach(const std::vector<std::string>& groups, bool mute) {
    for (const std::string& group : groups) Neighbours::Interface().MuteMixerGroups({group}, mute);
}
}  // namespace

// --- LoopSound -------------------------------------------------------------------------------------------

std::shared_ptr<LoopSound> LoopSound::Make(std::string_view clip, Mode mode, float seconds) {
    auto task = Task::Create<LoopSound>();
    task->audioClip = std::string(clip);
    task->mode = mode;
    task->_duration = seconds;
    return task;
}

void LoopSound::DoAction() {
    Content* content = Content::Instance();
    if (!content) return;
    if (mode == Mode::Stop) content->StopLoopSound(audioClip);
    else content->LoopSound(audioClip);
}

void LoopSound::Cancel() {
    if (mode == Mode::Duration) StopLoop(audioClip);
}

host::Routine LoopSound::WaitForFinish(host::Component&, TaskDoneCallback done) {
    co_await host::Seconds(_duration);
    StopLoop(audioClip);
    if (done) done(true, *this);
}

// --- PlaySound -------------------------------------------------------------------------------------------

std::shared_ptr<PlaySound> PlaySound::self() { return std::static_pointer_cast<PlaySound>(weak_from_this().lock()); }

std::shared_ptr<PlaySound> PlaySound::dontWait() {
    wait = false;
    return self();
}

std::shared_ptr<PlaySound> PlaySound::mute(std::vector<std::string> groups) {
    mutedGroups.insert(mutedGroups.end(), std::make_move_iterator(groups.begin()), std::make_move_iterator(groups.end()));
    return self();
}

void PlaySound::DoAction() {
    if (Content* content = Content::Instance()) content->PlaySound(audioClip, usedMixerGroup);
    MuteEach(mutedGroups, true);
}

host::Routine PlaySound::WaitForFinish(host::Component&, TaskDoneCallback done) {
    const std::string path = "AudioEffects/" + audioClip;
    // Checked first: the facade has already named a missing clip.
    host::AudioClipPtr clip = host::AudioClip::Exists(path) ? host::AudioClip::Load(path) : nullptr;
    // The length is waited in skip mode as well, where the sound itself stayed silent.
    if (clip) co_await host::Seconds(clip->Length());
    MuteEach(mutedGroups, false);
    if (done) done(clip != nullptr, *this);
}

}  // namespace OrbelSystem::Scripting
