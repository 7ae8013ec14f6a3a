#pragma once
// The full-screen fader: blacks out and reveals the screen, either by driving the alpha of a black overlay
// image (Canvas) or through an animator that reports when the screen has become black or clear
// (Animation). Everything reaches it through class-wide operations, which complete at once without a fader.
// A fade, Black or Show that takes over a fade under way makes that one report its end: whoever waits on it
// goes on, and the screen does what the newer call asks.
#include <functional>
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Identity.h"
#include "host/Routine.h"
#include "host/audio/AudioClip.h"

namespace host {
class Image;
class Animator;
class AudioSource;
}  // namespace host

namespace OrbelSystem {

class ScreenFader : public host::Component {
public:
    enum class ScreenFaderMode { Canvas = 0, Animation = 1 };
    using DoAfter = std::function<void()>;

    bool fadedByAnimation = true;
    ScreenFaderMode Mode = ScreenFaderMode::Canvas;
    std::string FadeInTrigger = "FadeIn";
    std::string FadeOutTrigger = "FadeOut";
    std::string FadedInState;
    std::string FadedOutState;
    host::AudioClipPtr FadeInSound;
    host::AudioClipPtr FadeOutSound;

    static bool exists();
    static bool isFadedOut();
    static bool isFadedIn();
    // A negative time is the facade's scene-transition fade time.
    static void FadeOut(float time, DoAfter done);
    static void FadeOut(DoAfter done) { FadeOut(-1, std::move(done)); }
    static void FadeIn(float time, DoAfter done);
    static void FadeIn(DoAfter done) { FadeIn(-1, std::move(done)); }
    // The fade as a routine for the caller to run (no callback); an empty routine without a fader.
    static host::Routine FadeOutRoutine(float time);
    static host::Routine FadeInRoutine(float time);
    static void Black();
    static void Show();

    // Ends of the animated fades (animation events).
    void AnimatorFadeOut();
    void AnimatorFadeIn();

    template <class V>
    void VisitFields(V& v) {
        v("fadedByAnimation", fadedByAnimation);
        v("Mode", Mode);
        v("FadeInTrigger", FadeInTrigger);
        v("FadeOutTrigger", FadeOutTrigger);
        v("FadedInState", FadedInState);
        v("FadedOutState", FadedOutState);
        v.Property("FadeInSound", [this] { return FadeInSound ? FadeInSound->Path() : std::string(); },
                   [this](const std::string& p) { FadeInSound = p.empty() ? nullptr : host::AudioClip::Load(p); });
        v.Property("FadeOutSound", [this] { return FadeOutSound ? FadeOutSound->Path() : std::string(); },
                   [this](const std::string& p) { FadeOutSound = p.empty() ? nullptr : host::AudioClip::Load(p); });
    }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    static ScreenFader* Instance();
    static float Resolve(float time, float withoutContent);
    float Alpha();
    void SetAlpha(float alpha);
    host::Image* overlay();
    host::Animator* animator();
    void Play(const host::AudioClipPtr& clip);
    void Fade(bool out, float time, DoAfter done);
    void Snap(bool black);
    void Report();
    void StopFade();
    // reports: the fade is the fader's own and runs the pending completion at its end.
    static host::Routine FadeRoutine(host::Weak<ScreenFader> self, bool out, float time, bool reports);

    host::Weak<host::Image> _overlay;
    host::Weak<host::Animator> _animator;
    bool duplicate_ = false;
    DoAfter pending_;  // the completion of the fade under way; an animated one reports at its end hook
};
HOST_ENUM(ScreenFader::ScreenFaderMode, Canvas, Animation);

}  // namespace OrbelSystem
