/*
 * Keeps one fader for the whole program and runs its fades, each with at most one completion
 * waiting in pending_. FadeOut and FadeIn go through Fade, which either starts FadeRoutine on the
 * overlay or sets an animator trigger; the routine's end or the animator's hook then calls Report.
 * Black and Show jump to the end state through Snap. FadeOutRoutine and FadeInRoutine hand the
 * same routine to the caller, who learns of the end by waiting for it.
 */
#include "ui/ScreenFader.h"

#include <cmath>

#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Image.h"

namespace OrbelSystem {

namespace {
// Held weakly, so a fader that is gone reads as none and the class-wide calls complete at once.
host::Weak<ScreenFader>& TheFader() {
    static host::Weak<ScreenFader> fader;
    return fader;
}
}  // namespace

ScreenFader* ScreenFader::Instance() { return TheFader().Get(); }
bool ScreenFader::exists() { return Instance() != nullptr; }

void ScreenFader::OnCreate() {
    // The first fader stays. A later one marks itself before it is destroyed, so that its
    // OnDestroy leaves the registration alone.
    if (Instance() && Instance() != this) {
        duplicate_ = true;
        GetObject()->Destroy();
        return;
    }
    TheFader() = this;
}

void ScreenFader::OnDestroy() {
    if (!duplicate_ && TheFader().Id() == GetInstanceId()) TheFader().Reset();
}

host::Image* ScreenFader::overlay() {
    if (!_overlay) {
        // Takes the first image found below a child, in child order, and keeps it. An image on the
        // fader's own object is not looked at.
        for (host::Object* child : GetObject()->Children())
            if (auto* image = child->GetComponentInChildren<host::Image>(true)) {
                _overlay = image;
                break;
            }
    }
    return _overlay.Get();
}

host::Animator* ScreenFader::animator() {
    if (!_animator) _animator = GetComponent<host::Animator>();
    return _animator.Get();
}

// Without an overlay the screen counts as clear, so isFadedIn holds in Canvas mode.
float ScreenFader::Alpha() {
    host::Image* image = overlay();
    return image ? image->color.a : 0.0f;
}

void ScreenFader::SetAlpha(float alpha) {
    if (host::Image* image = overlay()) image->color = host::Color{0, 0, 0, alpha};
}

bool ScreenFader::isFadedOut() {
    ScreenFader* f = Instance();
    if (!f) return false;
    // The exact comparison works because FadeRoutine and Snap finish by setting precisely 1 or 0;
    // a fade half done is neither faded out nor faded in.
    return f->Mode == ScreenFaderMode::Animation ? f->fadedByAnimation : f->Alpha() == 1.0f;
}

bool ScreenFader::isFadedIn() {
    ScreenFader* f = Instance();
    if (!f) return false;
    return f->Mode == ScreenFaderMode::Animation ? !f->fadedByAnimation : f->Alpha() == 0.0f;
}

float ScreenFader::Resolve(float time, float withoutContent) {
    if (time >= 0) return time;
    const Content* facade = Content::Instance();
    return facade ? facade->SceneTransitionFadeTime : withoutContent;
}

void ScreenFader::Play(const host::AudioClipPtr& clip) {
    if (!clip) return;
    if (auto* source = GetComponent<host::AudioSource>()) source->PlayOneShot(clip);
}

void ScreenFader::FadeOut(float time, DoAfter done) {
    ScreenFader* f = Instance();
    if (!f || isFadedOut()) {
        if (done) done();
        return;
    }
    // Passing time as its own fallback leaves a negative time negative when there is no content;
    // FadeRoutine then skips its loop and sets the target at once.
    f->Fade(true, Resolve(time, time), std::move(done));
}

void ScreenFader::FadeIn(float time, DoAfter done) {
    ScreenFader* f = Instance();
    if (!f || isFadedIn()) {
        if (done) done();
        return;
    }
    f->Fade(false, Resolve(time, time), std::move(done));
}

void ScreenFader::Fade(bool out, float time, DoAfter done) {
    Play(out ? FadeOutSound : FadeInSound);
    // The fade taken over reports its end once the new one is under way: its waiter must not hang, and
    // whatever it starts in turn takes over from this one.
    DoAfter takenOver = std::exchange(pending_, std::move(done));
    // An animated fade ignores time: its length is that of the animation.
    if (Mode == ScreenFaderMode::Animation) {
        // The room change and the fade task wait for this callback: it runs at the animation's end hook.
        if (host::Animator* a = animator()) a->SetTrigger(out ? FadeOutTrigger : FadeInTrigger);
    } else {
        StopAllRoutines();
        StartRoutine(FadeRoutine(host::Weak<ScreenFader>(this), out, time, true));
    }
    if (takenOver) takenOver();
}

void ScreenFader::Report() {
    // The slot is emptied before the call, so a completion may start a fade that stores its own,
    // and a hook with nobody waiting does nothing.
    if (DoAfter done = std::exchange(pending_, {})) done();
}

void ScreenFader::StopFade() {
    StopAllRoutines();
    Report();
}

// Static, and reaching the fader through a weak reference: the caller may run it on another component.
// It goes on from the overlay's opacity at the rate of a whole fade, so a fade that takes over from one
// half done does not jump.
host::Routine ScreenFader::FadeRoutine(host::Weak<ScreenFader> self, bool out, float time, bool reports) {
    if (!self) co_return;
    const float target = out ? 1.0f : 0.0f;
    // Example: fading out over 2 seconds from an opacity of 0.25 leaves 2 * 0.75 = 1.5 seconds,
    // and the first step sets 1 - 1.5 / 2 = 0.25, just where the overlay stood.
    float remaining = time * std::abs(target - self->Alpha());
    while (remaining > 0) {
        if (!self) co_return;
        self->SetAlpha(out ? 1 - remaining / time : remaining / time);
        co_await host::NextFrame{};
        remaining -= host::Time::DeltaTime();
    }
    // The fader may have been destroyed during the last wait, so the reference is tested again
    // before it is used.
    if (!self) co_return;
    self->SetAlpha(target);
    if (reports) self->Report();
}

host::Routine ScreenFader::FadeOutRoutine(float time) {
    ScreenFader* f = Instance();
    if (!f) return {};
    // Ends the fader's own fade first; otherwise two routines would write the overlay's opacity in
    // turn. The new one passes false for reports, as it has no completion in pending_.
    f->StopFade();
    return FadeRoutine(host::Weak<ScreenFader>(f), true, Resolve(time, 1), false);
}

host::Routine ScreenFader::FadeInRoutine(float time) {
    ScreenFader* f = Instance();
    if (!f) return {};
    f->StopFade();
    return FadeRoutine(host::Weak<ScreenFader>(f), false, Resolve(time, 1), false);
}

void ScreenFader::Black() {
    if (ScreenFader* f = Instance(); f && !isFadedOut()) f->Snap(true);
}

void ScreenFader::Show() {
    if (ScreenFader* f = Instance(); f && !isFadedIn()) f->Snap(false);
}

void ScreenFader::Snap(bool black) {
    StopAllRoutines();
    // Taken out before the change and called at the very end, so the waiter finds the screen
    // already black or clear and may start another fade.
    DoAfter takenOver = std::exchange(pending_, {});
    if (Mode == ScreenFaderMode::Canvas) {
        SetAlpha(black ? 1.0f : 0.0f);
    } else {
        if (host::Animator* a = animator()) {
            const std::string& state = black ? FadedOutState : FadedInState;
            if (state.empty()) a->SetTrigger(black ? FadeOutTrigger : FadeInTrigger);
            else a->CrossFadeInFixedTime(state, 0);
        }
        // Set here without waiting for the animator's hook, so isFadedOut and isFadedIn answer for
        // the new state at once.
        fadedByAnimation = black;
    }
    if (takenOver) takenOver();
}

void ScreenFader::AnimatorFadeOut() {
    // The flag changes before the report, so a completion that asks isFadedOut gets true.
    fadedByAnimation = true;
    Report();
}

void ScreenFader::AnimatorFadeIn() {
    fadedByAnimation = false;
    Report();
}

}  // namespace OrbelSystem
