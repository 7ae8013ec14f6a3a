#include "ui/ScreenFader.h"

#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/anim/Animator.h"
#include "host/audio/AudioSource.h"
#include "host/ui/Image.h"

namespace OrbelSystem {

namespace {
host::Weak<ScreenFader>& TheFader() {
    static host::Weak<ScreenFader> fader;
    return fader;
}
}  // namespace

ScreenFader* ScreenFader::Instance() { return TheFader().Get(); }
bool ScreenFader::exists() { return Instance() != nullptr; }

void ScreenFader::OnCreate() {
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
    if (Mode == ScreenFaderMode::Animation) {
        // The room change and the fade task wait for this callback: it runs at the animation's end hook.
        animatedDone_ = std::move(done);
        if (host::Animator* a = animator()) a->SetTrigger(out ? FadeOutTrigger : FadeInTrigger);
        return;
    }
    StopAllRoutines();
    StartRoutine(FadeRoutine(host::Weak<ScreenFader>(this), out, time, std::move(done)));
}

// Static, and reaching the fader through a weak reference: the caller may run it on another component.
host::Routine ScreenFader::FadeRoutine(host::Weak<ScreenFader> self, bool out, float time, DoAfter done) {
    float remaining = time;
    while (remaining > 0) {
        if (!self) co_return;
        self->SetAlpha(out ? 1 - remaining / time : remaining / time);
        co_await host::NextFrame{};
        remaining -= host::Time::DeltaTime();
    }
    if (!self) co_return;
    self->SetAlpha(out ? 1.0f : 0.0f);
    if (done) done();
}

host::Routine ScreenFader::FadeOutRoutine(float time) {
    ScreenFader* f = Instance();
    if (!f) return {};
    f->StopAllRoutines();
    return FadeRoutine(host::Weak<ScreenFader>(f), true, Resolve(time, 1), {});
}

host::Routine ScreenFader::FadeInRoutine(float time) {
    ScreenFader* f = Instance();
    if (!f) return {};
    f->StopAllRoutines();
    return FadeRoutine(host::Weak<ScreenFader>(f), false, Resolve(time, 1), {});
}

void ScreenFader::Black() {
    ScreenFader* f = Instance();
    if (!f || isFadedOut()) return;
    if (f->Mode == ScreenFaderMode::Canvas) {
        f->StopAllRoutines();
        f->SetAlpha(1);
        return;
    }
    if (host::Animator* a = f->animator()) {
        if (f->FadedOutState.empty()) a->SetTrigger(f->FadeOutTrigger);
        else a->CrossFadeInFixedTime(f->FadedOutState, 0);
    }
    f->fadedByAnimation = true;
}

void ScreenFader::Show() {
    ScreenFader* f = Instance();
    if (!f || isFadedIn()) return;
    if (f->Mode == ScreenFaderMode::Canvas) {
        f->StopAllRoutines();
        f->SetAlpha(0);
        return;
    }
    if (host::Animator* a = f->animator()) {
        if (f->FadedInState.empty()) a->SetTrigger(f->FadeInTrigger);
        else a->CrossFadeInFixedTime(f->FadedInState, 0);
    }
    f->fadedByAnimation = false;
}

void ScreenFader::AnimatorFadeOut() {
    fadedByAnimation = true;
    if (DoAfter done = std::exchange(animatedDone_, {})) done();
}

void ScreenFader::AnimatorFadeIn() {
    fadedByAnimation = false;
    if (DoAfter done = std::exchange(animatedDone_, {})) done();
}

}  // namespace OrbelSystem
