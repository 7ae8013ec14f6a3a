#pragma once
// State machine player of an AnimatorController (AnimatorController.h), one layer (layer 0).
//
// Time: each frame step advances the states by the scaled frame time times `speed` times the state's speed
// (speed 0 holds everything, as while the game is paused).
//
// Cross-fades: CrossFade(name, t) fades from the current state to the named one over t times the current
// state's length ("normalised" transition time); t <= 0 switches at the next step. While fading the current
// state is the source and NextStateInfo() the target; clip tracks and skeletal animations are mixed by the
// fade weight.
//
// Notifications, raised for every state during the frame step in this order: the target's enter when a
// fade (or switch) starts, the source's exit when the fade ends. Interrupting a fade ends it at once (the
// source's exit, the target becomes current) before the new fade starts. A cross-fade or Play to the state
// that is current raises that state's exit at once, inside the call, and its enter at the next step, so a
// caller that registers for the exit after the call waits for the new run. They reach components on the
// animator's object that implement IAnimatorStateHandler (active and enabled ones, in component order), then
// the animator's own events, then the events for all animators.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Math.h"
#include "host/anim/AnimatorController.h"

namespace host {

class Animator;

struct AnimatorStateInfo {
    std::string name;
    std::string clip;          // the clip it plays (after overrides)
    int shortNameHash = 0;     // Animator::StringToHash(name)
    int fullPathHash = 0;      // hash of "Base Layer." + name
    float normalizedTime = 0;  // time / length; grows past 1 for states that do not loop
    float length = 1;          // seconds
    bool loop = false;
    float speed = 1;
    bool IsName(std::string_view n) const { return name == n; }
};

class IAnimatorStateHandler {
public:
    virtual ~IAnimatorStateHandler() = default;
    virtual void OnAnimatorStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnAnimatorStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

// Something an animation track can set beyond the transform (a sprite renderer, an image).
class IAnimatedVisual {
public:
    virtual ~IAnimatedVisual() = default;
    // channels: bit 0 r, 1 g, 2 b, 3 a; only those channels of colour are animated.
    virtual void ApplyAnimatedColor(const Color& colour, unsigned channels) = 0;
    virtual void ApplyAnimatedSprite(std::string_view spritePath) = 0;
};

class Animator : public Component {
public:
    using StateEvent = Event<Animator&, const AnimatorStateInfo&, int>;

    float speed = 1;

    template <class V>
    void VisitFields(V& v) {
        v.Property("controller", [this] { return controllerPath_; }, [this](const std::string& p) { LoadController(p); });
        v("speed", speed);
    }

    // CRC-32 of the name, as the state and parameter hash.
    static int StringToHash(std::string_view name);

    bool LoadController(std::string_view path);  // false (logged) when it cannot be loaded
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return controller_.get(); }
    // A controller is set: states and parameters can be used.
    bool IsInitialized() const { return controller_ != nullptr; }

    // Parameters; an unknown name or a parameter of another kind logs a warning and does nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Switches to the state now, at a normalised time; its notifications come at the next step.
    void Play(std::string_view stateName, float normalizedTime = 0);
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds);

    AnimatorStateInfo CurrentStateInfo() const;
    std::optional<AnimatorStateInfo> NextStateInfo() const;
    bool IsInTransition() const { return next_.has_value(); }
    float TransitionWeight() const;  // 0..1, the target's share while fading
    const std::string& CurrentStateName() const;
    int CurrentStateHash() const;
    float NormalizedTime() const;
    // The clip a state plays and the time into it, for what draws a pose every frame (no names copied).
    struct ClipPlayback {
        const std::string* clip = nullptr;  // valid until the controller or the overrides change
        float seconds = 0;
        bool loop = false;
    };
    std::optional<ClipPlayback> CurrentPlayback() const;  // none without a controller
    std::optional<ClipPlayback> NextPlayback() const;     // none outside a transition

    // Clip overrides: the state whose clip is `original` plays `replacement` (a clip of the controller).
    void SetClipOverride(std::string_view original, std::string_view replacement);
    void ClearClipOverrides();

    // Advances by this many seconds (already scaled), raises notifications, applies clip tracks.
    void Advance(float seconds);

    StateEvent stateEntered;
    StateEvent stateExited;
    static StateEvent& AnyStateEntered();
    static StateEvent& AnyStateExited();

protected:
    void OnFrame() override;

private:
    struct Playing {
        int state = 0;
        float time = 0;  // seconds
        std::uint64_t run = 0;
        bool exitRaised = false;
    };
    struct Pending {
        bool enter;
        Playing playing;  // as it was when the change came; its notification is made when raised
    };

    int Parameter(std::string_view name, AnimatorParameterType type, bool warn = true) const;
    struct Timing {
        float normalizedTime = 0, length = 1;
        bool loop = false;
    };
    AnimatorStateInfo Info(const Playing& p) const;
    void FillInfo(const Playing& p, AnimatorStateInfo& info) const;
    Timing TimingOf(const Playing& p) const;
    ClipPlayback Playback(const Playing& p) const;
    float Length(int state) const;
    const std::string& ClipOf(int state) const;
    void Start(int state, float fadeSeconds, float startTime);
    void FinishFade();
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    void CheckTransitions();
    void RaisePending();
    void Raise(bool enter, const AnimatorStateInfo& info);
    void ApplyTracks();

    std::shared_ptr<const AnimatorController> controller_;
    std::string controllerPath_;
    std::vector<float> values_;  // per parameter
    std::map<std::string, std::string, std::less<>> overrides_;
    Playing current_;
    std::optional<Playing> next_;
    float fadeSeconds_ = 0;
    float fadeElapsed_ = 0;
    float lastAdvance_ = 0;  // seconds the current state moved in the last step
    std::uint64_t runCounter_ = 0;
    std::vector<Pending> pending_, raisingBatch_;
    AnimatorStateInfo raisedInfo_;  // the notification being raised, kept for its strings
    bool raising_ = false;
};

}  // namespace host
