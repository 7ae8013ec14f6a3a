/*
 * Measures a pointer stroke against a direction and turns it into a progress that moves or rotates
 * the object. StartDetection notes where the press began, Detect first decides whether the stroke
 * fits and then adds each movement to LastPathPos, and StopDetection resets or keeps the result
 * and saves it. Bounds at 0 and 1 go through ReachBound, which raises the event, releases the tool
 * and may finish the gesture. AdjustVisuals places the object from StartPosition, StartRotation
 * and LastPathPos, so the start values must be captured before it runs.
 */
#include "scene/SwipeGesture.h"

#include <charconv>
#include <cmath>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/audio/AudioSource.h"
#include "host/input/PointerEventData.h"
#include "host/render/Camera.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "scene/Snapping.h"
#include "scene/SpinDial.h"

namespace OrbelSystem {

namespace {
using Effect = SwipeGesture::ReachedThresholdEffect;
using State = GestureDectectionState;

// True when the two share a bit, so one effect value can carry several flags: StopGesture with
// TriggerEvent is 1 + 4 = 5.
bool Has(Effect flags, Effect f) { return (static_cast<int>(flags) & static_cast<int>(f)) != 0; }

// Unsigned, in degrees; 0 when either has no length.
float AngleBetween(host::Vec3 a, host::Vec3 b) {
    // A zero length would divide by zero, and rounding can push the quotient just past 1, where
    // acos gives NaN; hence the early return and the clamp.
    const float la = a.Length(), lb = b.Length();
    if (la < 1e-12f || lb < 1e-12f) return 0;
    return std::acos(host::Clamp(host::Vec3::Dot(a, b) / (la * lb), -1, 1)) * host::kRadToDeg;
}

const char* StateName(State s) {
    // Indexed by the enum's numeric value, so the names must stay in the enum's order.
    static const char* names[] = {"NotInitalized", "Undediced", "DecidedTrue", "DecidedFalse", "Finished"};
    return names[static_cast<int>(s)];
}

host::Vec3 ViewportPoint(host::Vec2 screen) {
    host::Camera* camera = DragCamera();
    // Without a camera every point maps to the same origin, so a press shows no viewport movement
    // and is not claimed.
    return camera ? camera->ScreenToViewportPoint({screen.x, screen.y, 0}) : host::Vec3{};
}

float DetectionThreshold() {
    Content* content = Content::Instance();
    // With no content running, the default of a freshly built Content stands in.
    return content ? content->DragDetectionThreshold : Content{}.DragDetectionThreshold;
}
}  // namespace

std::string SwipeVectorText(host::Vec3 v) {
    std::string text = "(";
    const float parts[] = {v.x, v.y, v.z};
    for (int i = 0; i < 3; ++i) {
        // The largest float takes a sign, 39 digits, a point and two decimals, 43 characters, so
        // 48 are enough.
        char buffer[48];
        // + 0 turns a negative zero into "0.00".
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, parts[i] + 0.0f, std::chars_format::fixed, 2);
        text.append(buffer, ec == std::errc() ? end : buffer);
        text += i < 2 ? ", " : ")";
    }
    return text;
}

// This text is also the key of the saved progress. Changing SwipeVector abandons a value saved
// under the old text, and two gestures on one entity whose vectors agree to two decimals share one
// value.
std::string SwipeGesture::description() const { return "swipe " + SwipeVectorText(SwipeVector); }

Entity* SwipeGesture::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

host::AudioSource* SwipeGesture::audioSource() {
    if (!audio_) audio_ = host::Weak<host::AudioSource>(GetComponent<host::AudioSource>());
    return audio_.Get();
}

bool SwipeGesture::GestureEnabled() const {
    if (!CanSwipe || !IsActiveAndEnabled()) return false;
    Entity* tool = SnappedTool(const_cast<SwipeGesture*>(this)->entity());
    // With EnabledByAttachment whatever tool is snapped will do, and the tool list is not
    // consulted.
    if (EnabledByAttachment) return tool != nullptr;
    return EnabledByAttachedTools.empty() || ToolFits(tool, EnabledByAttachedTools);
}

// ---- life cycle, visuals and the parasite

void SwipeGesture::OnCreate() {
    StartPosition = GetObject()->Position();
    StartRotation = GetObject()->LocalRotation();
}

void SwipeGesture::OnStart() {
    if (EnabledByAttachment)
        if (SnapTarget* target = SnapTarget::Of(entity())) {
            // Removing first keeps a repeated start from subscribing twice. This block stands
            // before the loading because the returns below would skip it.
            target->Change.Remove(*this);
            target->Change.Add(*this, [this](const SnapEventData& d) { _HandleSnapChange(d); });
            subscribedTarget_ = host::Weak<host::Component>(target);
        }
    if (!SaveAndLoadValue) return;
    Entity* e = entity();
    AbstractEntityContent* record = e ? e->contentEntity() : nullptr;
    if (!record || record->GetString(description()).empty()) return;
    LastPathPos = record->GetFloat(description());  // 0 when the text is no number
    AdjustVisuals();
}

void SwipeGesture::OnDisable() {
    // A stroke that has reached 1 is left as it is; only a partial one goes back.
    if (ResetWhenGestureNotFinished && ResetWhenDisabled && LastPathPos < 1) Reset();
}

void SwipeGesture::OnDestroy() {
    if (auto* target = dynamic_cast<SnapTarget*>(subscribedTarget_.Get())) target->Change.Remove(*this);
}

void SwipeGesture::_HandleSnapChange(const SnapEventData& data) {
    if (data.type == SnapEventData::Type::Disconnect) {
        _ExposeToSnapped = false;
    } else {
        Entity* tool = data.snapable ? data.snapable->entity() : nullptr;
        // An empty list accepts whatever was snapped. OnStart subscribes only with
        // EnabledByAttachment, so without it snapping leaves the designer's _ExposeToSnapped
        // alone.
        _ExposeToSnapped = EnabledByAttachedTools.empty() || ToolFits(tool, EnabledByAttachedTools);
    }
    StartPosition = GetObject()->Position();
}

void SwipeGesture::AdjustVisuals() {
    // Each effect is computed from the start values and not from the current pose, so repeated
    // calls do not add up. With the default RotationMapping, a progress of 0.5 gives 45 degrees
    // about z.
    switch (visualEffect) {
        case SwipeGestureVisualEffect::MoveAlong: GetObject()->SetPosition(StartPosition + SwipeVector * LastPathPos); break;
        case SwipeGestureVisualEffect::MapToOtherAxis: GetObject()->SetPosition(StartPosition + MappedAxis * LastPathPos); break;
        case SwipeGestureVisualEffect::MapToRotation:
            GetObject()->SetLocalRotation(host::Quat::AngleAxis(RotationMapping.Evaluate(LastPathPos), {0, 0, 1}) * StartRotation);
            break;
        case SwipeGestureVisualEffect::NoEffect: break;
    }
}

void SwipeGesture::SaveData() {
    Entity* e = entity();
    if (AbstractEntityContent* record = e ? e->contentEntity() : nullptr) record->SetFloat(description(), LastPathPos);
}

void SwipeGesture::Reset() {
    GetObject()->SetLocalRotation(StartRotation);
    GetObject()->SetPosition(StartPosition);
    LastPathPos = 0;
}

void SwipeGesture::StopAudio() {
    if (!PlaySound) return;
    if (host::AudioSource* audio = audioSource()) audio->Stop();
}

// ---- the gesture

void SwipeGesture::StartDetection(host::PointerEventData& pointer) {
    _CurrentState = State::Undediced;
    StartMousePosition = pointer.position;
    // The last position starts at the press, so the first counted movement reaches back to it.
    StartMouseWorldPosition = LastMouseWorldPosition = GesturePoint(pointer);
    StartMouseViewPortPosition = ViewportPoint(pointer.position);
    triggeredEvent = false;
}

bool SwipeGesture::ReachBound(Effect effect, const host::Weak<EntityState>& state) {
    Entity* e = entity();
    Entity* tool = Has(effect, Effect::UnSnapSnapped) ? SnappedTool(e) : nullptr;
    // The event's default action may run later, when the entity or the tool is gone, so the
    // closure holds weak references and looks them up again.
    host::Weak<Entity> self(e), toolRef(tool);
    auto release = [self, toolRef, state] {
        if (Entity* t = toolRef.Get())
            if (AbstractEntityContent* record = t->contentEntity()) record->ForceUnsnap();
        SetGestureState(self.Get(), state);
    };
    if (Has(effect, Effect::TriggerEvent)) {
        // The flag is shared by both bounds and cleared by StartDetection, so a press raises one
        // event at most, whichever bound comes first.
        if (!triggeredEvent)
            TriggerGestureEvent(Has(effect, Effect::EventIsFail) ? "fail" : "use", GestureObjects(e, tool), release);
        triggeredEvent = true;
    } else if (tool) {
        release();
    }
    if (!Has(effect, Effect::StopGesture)) return false;
    // LastPathPos has not yet taken this frame's movement, so the progress saved is that of the
    // frame before.
    if (SaveAndLoadValue) SaveData();
    _CurrentState = State::Finished;
    StopAudio();
    return true;
}

GestureDectectionState SwipeGesture::Detect(host::PointerEventData& pointer) {
    if (_CurrentState != State::Undediced && _CurrentState != State::DecidedTrue) return _CurrentState;
    const host::Vec3 p = GesturePoint(pointer);
    if (_CurrentState == State::Undediced) {
        float e = AngleBetween(p - StartMouseWorldPosition, SwipeVector);
        // A stroke against the vector is 180 degrees off it but 0 off its opposite; the smaller
        // angle counts.
        if (CanMoveBackwards) e = std::min(e, AngleBetween(p - StartMouseWorldPosition, SwipeVector * -1));
        const host::Vec3 viewport = ViewportPoint(pointer.position);
        // The first few pixels give no reliable direction, so the angle can reject only beyond 5.
        // With a tolerance of 6, a stroke 12 pixels long and 10 degrees off is given up.
        if (host::Vec2::Distance(pointer.position, StartMousePosition) > 5 && e > AngleTolerance) {
            _CurrentState = State::DecidedFalse;
            return _CurrentState;
        }
        if (host::Vec3::Distance(viewport, StartMouseViewPortPosition) <= DetectionThreshold() * 0.8f) {
            AdjustVisuals();
            return _CurrentState;
        }
        // A press claimed as a stroke must not end as a click on the entity as well.
        if (Entity* owner = entity()) owner->AbortClick();
        _CurrentState = State::DecidedTrue;
    }
    // Undecided frames leave LastMouseWorldPosition at the press, so the claiming frame counts the
    // whole way since then and nothing is lost to the threshold.
    const host::Vec3 delta = p - LastMouseWorldPosition;
    const float length = SwipeVector.Length();
    float a = 0;
    // Progress is the distance moved in lengths of the vector: 0.5 along (0, 2, 0) adds 0.25. A
    // resting pointer has angle 0 and adds 0, and a vector without length adds nothing.
    if (length > 0 && AngleBetween(delta, SwipeVector) < AngleTolerance) a = delta.Length() / length;
    else if (length > 0 && CanMoveBackwards && AngleBetween(delta, SwipeVector * -1) < AngleTolerance) a = -delta.Length() / length;
    float w = LastPathPos + a;
    if (w >= 1) {
        w = std::min(w, ClampAboveOne);
        // Also met without new movement, as when a progress of 1 was loaded. Once this press has
        // raised its event the bound's effects are skipped, and the object can rest at the clamp.
        if (!triggeredEvent && ReachBound(AboveOneEffect, AboveOneState)) return _CurrentState;
    } else if (w < 0) {
        w = std::max(w, ClampBelowZero);
        if (ReachBound(BelowZeroEffect, BelowZeroState)) return _CurrentState;
        SetGestureState(entity(), BelowZeroState);
    }
    if (PlaySound)
        if (host::AudioSource* audio = audioSource()) {
            if (a > 0) {
                if (!audio->IsPlaying()) audio->Play();
                currentAudioCoolDown = AudioCoolDown;
            } else if (audio->IsPlaying()) {
                // The sound outlasts short halts: with AudioCoolDown 0.1 and frames of 0.04 the
                // rest falls to 0.06, 0.02 and -0.02, and the third frame pauses it. Backward or
                // off-direction movement counts as a halt.
                currentAudioCoolDown -= host::Time::DeltaTime();
                if (currentAudioCoolDown < 0) audio->Pause();
            }
        }
    LastPathPos = w;
    // Moves on even when the movement did not count, so a sideways stretch is dropped and not
    // credited later.
    LastMouseWorldPosition = p;
    AdjustVisuals();
    return _CurrentState;
}

void SwipeGesture::StopDetection(host::PointerEventData&) {
    // The road stops every candidate at the release, also one it stopped when another gesture won.
    if (_CurrentState == State::NotInitalized) return;
    host::Log::Info(std::string("Stopping gesture ") + StateName(_CurrentState) + " " + host::FloatToText(LastPathPos));
    // Read before the state is cleared below, as it chooses which reset flag applies.
    const bool finished = _CurrentState == State::Finished;
    if ((finished && ResetWhenGestureFinished) || (!finished && ResetWhenGestureNotFinished)) {
        host::Log::Info("Resetting GEstrue");
        Reset();
    }
    _CurrentState = State::NotInitalized;
    // Saved after a possible Reset, so the record then holds 0 and the next load starts afresh.
    if (SaveAndLoadValue) SaveData();
    if (PlaySound)
        if (host::AudioSource* audio = audioSource()) audio->Pause();
}

}  // namespace OrbelSystem
