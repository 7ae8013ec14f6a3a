/*
 * Plays the state machine of a shared, read-only controller and writes the resulting animation
 * onto objects. Each animator holds its own parameter values, clip overrides, current state and,
 * during a fade, the state being faded to. A step moves the clocks, ends a finished fade, tests
 * transitions, raises queued notifications and then writes the clip tracks, so a state entered in
 * a step is visible in that same step. State changes are queued in pending_ as they happen and
 * delivered later, so handlers may change state again while being notified.
 */
#include "host/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "host/Log.h"
#include "host/Object.h"
#include "host/Scratch.h"
#include "host/World.h"

namespace host {

namespace {

// The register of a CRC-32 run on over more text, so a joined name hashes without being joined.
std::uint32_t Crc32On(std::uint32_t crc, std::string_view s) {
    for (unsigned char c : s) {
        crc ^= c;
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc;
}

std::uint32_t Crc32(std::string_view s) { return ~Crc32On(0xFFFFFFFFu, s); }

// Bounds how often one call goes on serving changes that handlers make in answer to notifications.
// Two handlers that keep switching states would otherwise hold the frame forever.
constexpr int kMaxRaiseRounds = 16;

// One property of one object, with its value from the source clip (a) and from the fade's target
// clip (b). The flags tell a missing track from one whose value is 0.
struct TrackValue {
    Object* target;
    AnimatedProperty property;
    bool hasA = false, hasB = false;
    float a = 0, b = 0;
    const std::string* spriteA = nullptr;  // into the controller's clips
    const std::string* spriteB = nullptr;
};

// Collects the colour channels of one object, so its visuals get one call rather than one for each
// channel.
struct ColourWrite {
    Object* target;
    Color colour;
    unsigned channels;
};

// Maps state time to clip time: with a length of 2 s, time 5 gives 1 in a looping clip and 2, the
// last moment, in one that does not loop.
float ClipTime(const AnimationClipData& clip, float time) {
    if (clip.loop) return std::fmod(std::max(0.0f, time), clip.length);
    return std::clamp(time, 0.0f, clip.length);
}

// Takes the last key in list order whose time has come, which relies on keys sorted by time.
// Before the first key the first sprite shows; null means the track has no sprite keys.
const std::string* SpriteAt(const AnimationTrackData& track, float time) {
    const std::string* found = nullptr;
    for (auto& k : track.sprites)
        if (k.time <= time) found = &k.sprite;
    if (!found && !track.sprites.empty()) found = &track.sprites.front().sprite;
    return found;
}

}  // namespace

// The cast keeps the bits, so hashes with the top bit set come out negative.
int Animator::StringToHash(std::string_view name) { return static_cast<int>(Crc32(name)); }

Animator::StateEvent& Animator::AnyStateEntered() {
    // One event shared by all animators, built at first use.
    static StateEvent event;
    return event;
}
Animator::StateEvent& Animator::AnyStateExited() {
    static StateEvent event;
    return event;
}

bool Animator::LoadController(std::string_view path) {
    // Stored before loading, so the path stays readable through the "controller" property even
    // when the load fails; the controller in use is then left as it was.
    controllerPath_ = std::string(path);
    if (path.empty()) {
        SetController(nullptr);
        return true;
    }
    auto c = AnimatorController::Load(path);
    if (!c) return false;
    SetController(std::move(c));
    return true;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // State and parameter indices belong to one controller, so everything that refers to the old
    // one goes, including notifications not yet raised.
    values_.clear();
    overrides_.clear();
    pending_.clear();
    next_.reset();
    if (!controller_) return;
    pending_.reserve(4);  // a change queues at most an exit and an enter; kept from here on
    raisingBatch_.reserve(4);
    // Keeps values_ parallel to Parameters(): the index that FindParameter returns serves both.
    for (auto& p : controller_->Parameters()) values_.push_back(p.defaultValue);
    // A copy for this animator, since the controller is shared and const; later override changes
    // do not reach other animators.
    for (auto& o : controller_->Overrides()) overrides_[o.original] = o.clip;
    current_ = Playing{controller_->DefaultState(), 0, ++runCounter_, false};
    // The default state's enter waits for the next step, which leaves time to register handlers
    // after setting the controller.
    pending_.push_back({true, current_});
}

// Returns the index into values_, or -1 when there is no controller, no such name or another type.
// Asking for a Bool also accepts a Trigger, so SetBool and GetBool work on triggers, but
// SetTrigger refuses a Bool.
int Animator::Parameter(std::string_view name, AnimatorParameterType type, bool warn) const {
    if (!controller_) {
        if (warn) Log::Warning("Animator has no controller: parameter " + std::string(name));
        return -1;
    }
    int i = controller_->FindParameter(name);
    bool sameKind = i >= 0 && (controller_->Parameters()[i].type == type ||
                               (type == AnimatorParameterType::Bool &&
                                controller_->Parameters()[i].type == AnimatorParameterType::Trigger));
    if (!sameKind) {
        if (warn)
            Log::Warning("Animator " + controller_->Name() + ": no " + EnumName(type) + " parameter " +
                         std::string(name) + (GetObject() ? " (" + GetObject()->HierarchyPath() + ")" : ""));
        return -1;
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Bool);
    return i >= 0 && values_[i] != 0;
}
void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition that tests it is taken or something clears it, so a trigger set
    // during a fade still counts afterwards.
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) values_[i] = 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Float);
    return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    // Stored as a float like the other kinds, so whole numbers are exact up to 16777216 in
    // magnitude.
    if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) values_[i] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(values_[i]) : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    // Accepts any type and logs nothing, so it suits probing for optional parameters.
    return controller_ && controller_->FindParameter(name) >= 0;
}

// Needs a controller and a valid state index. Overrides are looked up once and do not chain: with
// A to B and B to C, a state whose clip is A plays B. The reference points into the controller or
// overrides_, so it ends with a change to either.
const std::string& Animator::ClipOf(int state) const {
    const std::string& clip = controller_->States()[state].clip;
    auto it = overrides_.find(clip);
    return it == overrides_.end() ? clip : it->second;
}

// The clip's length wins over the state's own, which serves only when the clip is not in the
// controller. Overriding a clip can therefore change how long fades and normalised times last.
float Animator::Length(int state) const {
    const AnimationClipData* clip = controller_->FindClip(ClipOf(state));
    return clip ? clip->length : controller_->States()[state].length;
}

AnimatorStateInfo Animator::Info(const Playing& p) const {
    AnimatorStateInfo info;
    FillInfo(p, info);
    return info;
}

void Animator::FillInfo(const Playing& p, AnimatorStateInfo& info) const {
    if (!controller_) {
        info = {};
        return;
    }
    const AnimatorStateData& s = controller_->States()[p.state];
    const AnimationClipData* clip = controller_->FindClip(ClipOf(p.state));
    info.name.assign(s.name);  // into kept strings: raised every few seconds
    info.clip.assign(ClipOf(p.state));
    info.shortNameHash = StringToHash(s.name);
    // Continues the register over both pieces and inverts once at the end, which equals the CRC-32
    // of the joined string without building it.
    info.fullPathHash = static_cast<int>(~Crc32On(Crc32On(0xFFFFFFFFu, "Base Layer."), s.name));
    info.length = clip ? clip->length : s.length;
    info.loop = clip ? clip->loop : s.loop;
    info.speed = s.speed;
    // Time is not wrapped here, so it counts loops too: 5 s into a looping 2 s clip gives 2.5.
    info.normalizedTime = p.time / info.length;
}

AnimatorStateInfo Animator::CurrentStateInfo() const { return Info(current_); }

// The numbers of FillInfo without its string copies, for code that runs every step. Without a
// controller the defaults stand: time 0, length 1.
Animator::Timing Animator::TimingOf(const Playing& p) const {
    Timing timing;
    if (!controller_) return timing;
    const AnimatorStateData& s = controller_->States()[p.state];
    const AnimationClipData* clip = controller_->FindClip(ClipOf(p.state));
    timing.length = clip ? clip->length : s.length;
    timing.loop = clip ? clip->loop : s.loop;
    timing.normalizedTime = p.time / timing.length;
    return timing;
}

Animator::ClipPlayback Animator::Playback(const Playing& p) const {
    // Multiplying back by the length yields the state's unwrapped seconds, so a looping clip may
    // report more than its length and the caller has to wrap it.
    const Timing timing = TimingOf(p);
    return {&ClipOf(p.state), timing.normalizedTime * timing.length, timing.loop};
}

std::optional<Animator::ClipPlayback> Animator::CurrentPlayback() const {
    if (!controller_) return std::nullopt;
    return Playback(current_);
}

std::optional<Animator::ClipPlayback> Animator::NextPlayback() const {
    if (!controller_ || !next_) return std::nullopt;
    return Playback(*next_);
}

int Animator::CurrentStateHash() const {
    return controller_ ? StringToHash(controller_->States()[current_.state].name) : 0;
}

float Animator::NormalizedTime() const { return TimingOf(current_).normalizedTime; }

std::optional<AnimatorStateInfo> Animator::NextStateInfo() const {
    if (!next_) return std::nullopt;
    return Info(*next_);
}

float Animator::TransitionWeight() const {
    if (!next_) return 0;
    // With 0.1 s elapsed of a 0.4 s fade the target's share is 0.25.
    return fadeSeconds_ > 0 ? Clamp01(fadeElapsed_ / fadeSeconds_) : 1.0f;
}

const std::string& Animator::CurrentStateName() const {
    // Gives the returned reference something to refer to when there is no controller.
    static const std::string none;
    return controller_ ? controller_->States()[current_.state].name : none;
}

void Animator::SetClipOverride(std::string_view original, std::string_view replacement) {
    overrides_[std::string(original)] = std::string(replacement);
}
// Also drops the overrides copied from the controller, not just those set through SetClipOverride.
void Animator::ClearClipOverrides() { overrides_.clear(); }

// Makes the fade's target current. The source's exit has to be queued before current_ is
// overwritten, and is skipped if it was already raised. The target's enter was queued when the
// fade began, so it is not repeated here.
void Animator::FinishFade() {
    if (!next_) return;
    if (!current_.exitRaised) pending_.push_back({false, current_});
    current_ = *next_;
    next_.reset();
}

void Animator::Start(int state, float fadeSeconds, float startTime) {
    // A running fade ends first, so the comparison below and the new fade both start from its
    // target.
    if (next_) FinishFade();
    if (state == current_.state && !current_.exitRaised) {
        // Re-entering the current state: its exit now, so waits registered after this call see the new run.
        RaisePending();
        // Set before raising, so a handler that plays the same state again does not come back in
        // here, and the later switch or fade end does not queue a second exit.
        current_.exitRaised = true;
        Raise(false, Info(current_));
    }
    Playing target{state, startTime, ++runCounter_, false};
    // A fade queues only the target's enter now and leaves the exit to FinishFade. A switch queues
    // the exit first and then the enter, and takes effect at once.
    if (fadeSeconds > 0) {
        next_ = target;
        fadeSeconds_ = fadeSeconds;
        fadeElapsed_ = 0;
    } else {
        if (!current_.exitRaised) pending_.push_back({false, current_});
        current_ = target;
    }
    pending_.push_back({true, target});
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!controller_) {
        Log::Warning("Animator has no controller: cannot play " + std::string(stateName));
        return;
    }
    int s = controller_->FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator " + controller_->Name() + ": unknown state " + std::string(stateName));
        return;
    }
    // The start is a fraction of the state's length: 0.5 of a 2 s state starts at 1 s. A value
    // that is not finite would poison the clock for good, so it counts as 0.
    Start(s, 0, (std::isfinite(normalizedTime) ? normalizedTime : 0.0f) * Length(s));
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration) {
    if (!controller_) {
        Log::Warning("Animator has no controller: cannot cross-fade to " + std::string(stateName));
        return;
    }
    // A fraction of the length of the state faded from (the target of a fade still running).
    int from = next_ ? next_->state : current_.state;
    // A fraction of 0.25 from a 2 s state fades for 0.5 s; one that is not finite counts as 0 and
    // switches without a fade.
    float t = std::isfinite(normalizedTransitionDuration) ? normalizedTransitionDuration : 0.0f;
    CrossFadeInFixedTime(stateName, t * Length(from));
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds) {
    if (!controller_) {
        Log::Warning("Animator has no controller: cannot cross-fade to " + std::string(stateName));
        return;
    }
    int s = controller_->FindState(stateName);
    if (s < 0) {
        Log::Warning("Animator " + controller_->Name() + ": unknown state " + std::string(stateName));
        return;
    }
    // The target starts at its beginning; zero or negative seconds switch at once.
    Start(s, std::isfinite(seconds) ? seconds : 0.0f, 0);
}

// All conditions must hold. An empty list holds too, which leaves the decision to the exit time.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    for (size_t i = 0; i < t.data.conditions.size(); ++i) {
        const auto& c = t.data.conditions[i];
        // conditionParameters runs parallel to conditions and holds the indices resolved at load,
        // so no names are searched here.
        float v = values_[t.conditionParameters[i]];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If: ok = v != 0; break;
        case AnimatorConditionMode::IfNot: ok = v == 0; break;
        case AnimatorConditionMode::Greater: ok = v > c.threshold; break;
        case AnimatorConditionMode::Less: ok = v < c.threshold; break;
        case AnimatorConditionMode::Equals: ok = v == c.threshold; break;
        case AnimatorConditionMode::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

// Takes the first transition in the controller's order that qualifies, at most one per step.
void Animator::CheckTransitions() {
    // Transitions do not interrupt a fade; only Play and the cross-fade calls do.
    if (next_) return;
    const Timing info = TimingOf(current_);
    for (const auto& t : controller_->Transitions()) {
        // A negative from means any state. Such a transition is skipped while its target is
        // current, or it would restart that state for as long as its conditions held.
        if (t.from < 0 ? t.to == current_.state : t.from != current_.state) continue;
        if (t.data.hasExitTime) {
            float now = info.normalizedTime;
            // Where the state stood before this step, so a loop fires only in the step that passes
            // the exit time. With exit time 0.9, going from 1.85 to 1.95 gives floors 0 and 1, so
            // it is reached; from 1.95 to 1.99 both are 1. A state that does not loop stays
            // eligible once past it, so its conditions may come true later.
            float before = (current_.time - lastAdvance_) / info.length;
            bool reached = info.loop ? std::floor(before - t.data.exitTime) < std::floor(now - t.data.exitTime)
                                     : now >= t.data.exitTime;
            if (!reached) continue;
        }
        if (!ConditionsHold(t)) continue;
        // Triggers are used up only by the transition that is taken; a rejected one leaves them
        // set for later candidates and steps.
        for (int p : t.conditionParameters)
            if (controller_->Parameters()[p].type == AnimatorParameterType::Trigger) values_[p] = 0;
        // The duration is a fraction of the source's length: 0.25 of 2 s fades for 0.5 s.
        Start(t.to, t.data.duration * info.length, 0);
        return;
    }
}

void Animator::Raise(bool enter, const AnimatorStateInfo& info) {
    if (Object* o = GetObject())
        for (auto* h : o->GetComponents<IAnimatorStateHandler>()) {
            // A handler that is not a component has no enabled state and is notified regardless.
            auto* c = dynamic_cast<Component*>(h);
            if (c && !c->IsActiveAndEnabled()) continue;
            if (enter) h->OnAnimatorStateEnter(*this, info, 0);
            else h->OnAnimatorStateExit(*this, info, 0);
        }
    (enter ? stateEntered : stateExited).Raise(*this, info, 0);
    (enter ? AnyStateEntered() : AnyStateExited()).Raise(*this, info, 0);
}

void Animator::RaisePending() {
    // A call from inside a handler returns at once; what was queued meanwhile is served by the
    // outer loop in its next round.
    if (raising_) return;
    raising_ = true;
    // Each round delivers what the round before caused. Anything left after the last round stays
    // queued for the next call.
    for (int round = 0; round < kMaxRaiseRounds && !pending_.empty(); ++round) {
        // Swapped with a kept list, so both keep their capacity (state changes come every few seconds).
        std::swap(raisingBatch_, pending_);
        for (auto& p : raisingBatch_) {
            // Built from the recorded state and time but with the overrides of this moment.
            // Sharing raisedInfo_ works because nested calls return early and Start raises its
            // immediate exit with an info of its own.
            FillInfo(p.playing, raisedInfo_);
            Raise(p.enter, raisedInfo_);
        }
        // Must be empty before the next swap, or delivered notifications would return to the
        // queue.
        raisingBatch_.clear();
    }
    raising_ = false;
}

void Animator::Advance(float seconds) {
    if (!controller_) return;
    if (!std::isfinite(seconds)) seconds = 0;
    const auto& states = controller_->States();
    // A negative speed plays backwards, and the clock stops at 0. CheckTransitions uses this
    // distance to find where the step began.
    lastAdvance_ = seconds * states[current_.state].speed;
    current_.time = std::max(0.0f, current_.time + lastAdvance_);
    if (next_) {
        next_->time = std::max(0.0f, next_->time + seconds * states[next_->state].speed);
        // The fade runs on the animator's time, not on either state's speed, and the absolute
        // value lets it finish when playing backwards too.
        fadeElapsed_ += std::fabs(seconds);
        if (fadeElapsed_ >= fadeSeconds_) FinishFade();
    }
    // Comes after the clocks have moved, so exit times see this step, and before raising, so a
    // transition's notifications go out in the same step.
    CheckTransitions();
    RaisePending();
    ApplyTracks();
}

void Animator::OnFrame() { Advance(GetWorld().Time().deltaTime * speed); }

void Animator::ApplyTracks() {
    Object* self = GetObject();
    if (!self || !controller_) return;
    const AnimationClipData* a = controller_->FindClip(ClipOf(current_.state));
    const AnimationClipData* b = next_ ? controller_->FindClip(ClipOf(next_->state)) : nullptr;
    // Without tracks on either side there is nothing to write, and the objects keep the values
    // they have.
    if ((!a || a->tracks.empty()) && (!b || b->tracks.empty())) return;
    const float w = TransitionWeight();
    Scratch<TrackValue> scratchValues;  // kept lists: an animated object writes its tracks every frame
    std::vector<TrackValue>& values = *scratchValues;
    auto gather = [&](const AnimationClipData* clip, float time, bool second) {
        if (!clip) return;
        float t = ClipTime(*clip, time);
        for (const auto& track : clip->tracks) {
            // An empty path means the animator's own object. A track whose child is not found is
            // skipped and looked up again at the next step.
            Object* target = track.path.empty() ? self : self->FindChild(track.path);
            if (!target) continue;
            // Joins both clips' tracks for the same property into one entry, so it is written once
            // with a blended value.
            auto it = std::find_if(values.begin(), values.end(), [&](const TrackValue& v) {
                return v.target == target && v.property == track.property;
            });
            if (it == values.end()) it = values.insert(values.end(), TrackValue{target, track.property});
            float v = track.curve.Evaluate(t);
            const std::string* sprite = track.property == AnimatedProperty::Sprite ? SpriteAt(track, t) : nullptr;
            if (second) {
                it->hasB = true;
                it->b = v;
                if (sprite) it->spriteB = sprite;
            } else {
                it->hasA = true;
                it->a = v;
                if (sprite) it->spriteA = sprite;
            }
        }
    };
    gather(a, current_.time, false);
    if (next_) gather(b, next_->time, true);

    Scratch<ColourWrite> scratchColours;
    std::vector<ColourWrite>& colours = *scratchColours;
    for (auto& v : values) {
        // Active and sprite cannot be mixed, so they change over at half the fade, or at once if
        // only the target animates them.
        bool useB = v.hasB && (!v.hasA || w >= 0.5f);
        // With a 2, b 6 and weight 0.25 the result is 3. A property only one clip animates takes
        // that clip's value in full, whatever the weight.
        float value = v.hasA && v.hasB ? Lerp(v.a, v.b, w) : (v.hasA ? v.a : v.b);
        Object* o = v.target;
        // Read afresh for each entry, because an earlier one may have moved the same object: after
        // PositionX is written, PositionY must keep the new x.
        Vec3 p = o->LocalPosition(), s = o->LocalScale();
        switch (v.property) {
        case AnimatedProperty::PositionX: o->SetLocalPosition({value, p.y, p.z}); break;
        case AnimatedProperty::PositionY: o->SetLocalPosition({p.x, value, p.z}); break;
        case AnimatedProperty::PositionZ: o->SetLocalPosition({p.x, p.y, value}); break;
        // Sets the x and y angles to 0, unlike position and scale, which keep their other axes.
        case AnimatedProperty::RotationZ: o->SetLocalEulerAngles({0, 0, value}); break;
        case AnimatedProperty::ScaleX: o->SetLocalScale({value, s.y, s.z}); break;
        case AnimatedProperty::ScaleY: o->SetLocalScale({s.x, value, s.z}); break;
        case AnimatedProperty::Active: o->SetActive((useB ? v.b : v.a) > 0.5f); break;
        case AnimatedProperty::Sprite: {
            static const std::string none;
            const std::string* path = useB ? v.spriteB : v.spriteA;
            o->ForEachComponent<IAnimatedVisual>([&](IAnimatedVisual& visual) {
                // A track without sprite keys passes an empty path.
                visual.ApplyAnimatedSprite(path ? *path : none);
                return true;
            });
            break;
        }
        default: {  // colour channels
            // Relies on the four colour properties being consecutive, in the order r, g, b, a from
            // ColorR. A new property that is not a colour needs its own case above, or it would
            // index slots wrongly.
            int channel = static_cast<int>(v.property) - static_cast<int>(AnimatedProperty::ColorR);
            auto it = std::find_if(colours.begin(), colours.end(), [&](auto& c) { return c.target == o; });
            // White merely fills the channels no track animates; the mask tells the visual which
            // ones count.
            if (it == colours.end()) it = colours.insert(colours.end(), ColourWrite{o, Color::White(), 0});
            float* slots[] = {&it->colour.r, &it->colour.g, &it->colour.b, &it->colour.a};
            *slots[channel] = value;
            it->channels |= 1u << channel;
        }
        }
    }
    // Runs after all values are gathered, so red and alpha tracks arrive together as one colour
    // with mask 1 + 8 = 9.
    for (auto& c : colours)
        c.target->ForEachComponent<IAnimatedVisual>([&](IAnimatedVisual& visual) {
            visual.ApplyAnimatedColor(c.colour, c.channels);
            return true;
        });
}

}  // namespace host
