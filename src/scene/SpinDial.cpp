/*
 * Turns a circling pointer into a dial's spin, and the spin into a position stored in a saved
 * variable. A press begins a measurement, each frame adds the pointer's turn once the gesture is
 * claimed, and the release settles the spin, raises the event and records the result. Gesture,
 * loading and script writes all pass through the one spin setter, which stores the value, updates
 * the variable and turns the objects. The free functions at the top handle snapped tools, events
 * and pointer angles and keep no state of their own.
 */
#include "scene/SpinDial.h"

#include <cmath>

#include "core/AbstractEntityContent.h"
#include "core/MatchUtil.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "core/input/ScreenUtil.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/audio/AudioSource.h"
#include "host/input/PointerEventData.h"
#include "host/render/Camera.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/SceneLog.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

// ---- shared by the turning and swiping gestures

Entity* SnappedTool(Entity* holder) {
    SnapTarget* target = holder ? SnapTarget::Of(holder) : nullptr;
    Snapable* tool = target ? target->SnappedHere() : nullptr;
    return tool ? tool->entity() : nullptr;
}

// Without keywords the tool need not even have a Snapable; with keywords, a tool lacking one does
// not fit.
bool ToolFits(Entity* tool, const std::vector<std::string>& keywords) {
    if (!tool) return false;
    if (keywords.empty()) return true;
    Snapable* snapable = Snapable::Of(tool);
    return snapable && MatchUtil::AnyMatching(keywords, snapable->SnapTypes);
}

// Keywords alone already demand a tool, whatever byAttachment says. byAttachment with an empty
// list accepts any snapped tool.
bool TurningEnabledByTools(Entity* holder, bool byAttachment, const std::vector<std::string>& keywords) {
    if (!byAttachment && keywords.empty()) return true;
    return ToolFits(SnappedTool(holder), keywords);
}

void UnSnapTool(Entity* holder, bool turnBack, host::Quat toolRotation) {
    Entity* tool = SnappedTool(holder);
    if (!tool) return;
    if (turnBack) tool->GetObject()->SetLocalRotation(toolRotation);
    if (Snapable* snapable = Snapable::Of(tool)) snapable->UnSnap(false);
}

void SetGestureState(Entity* entity, const host::Weak<EntityState>& state) {
    if (EntityState* s = state.Get(); s && entity) entity->currentEntityState(s);
}

// Without a running Content the default action is dropped along with the event, so nothing
// essential may depend on it running.
void TriggerGestureEvent(std::string_view verb, std::vector<std::string> objects, DoAfter defaultAction) {
    if (Content* content = Content::Instance()) content->TriggerEvent(GameEvent(verb, objects), std::move(defaultAction));
}

std::vector<std::string> GestureObjects(Entity* entity, Entity* tool) {
    std::vector<std::string> objects{Entity::NameOf(entity)};
    if (tool) objects.push_back(Entity::NameOf(tool));
    return objects;
}

host::Vec3 GesturePoint(const host::PointerEventData& pointer) {
    host::Camera* camera = DragCamera();
    // Without a camera there is no plane to project on, so ScreenUtil is asked even when the
    // pointer hits nothing.
    if (pointer.pointerCurrentRaycast.IsValid() || !camera) return ScreenUtil::WorldPositionFromPointerEvent(&pointer);
    const host::Vec3 p = camera->ScreenToWorldPoint({pointer.position.x, pointer.position.y, 0});
    return {p.x, p.y, 0};
}

namespace {
// In radians, growing counter-clockwise; z plays no part.
float AngleAround(host::Vec3 centre, const host::PointerEventData& pointer) {
    const host::Vec3 p = GesturePoint(pointer);
    return std::atan2(p.y - centre.y, p.x - centre.x);
}
}  // namespace

void SpinMeasure::Begin(host::Vec3 centre, const host::PointerEventData& pointer) {
    lastAngle = AngleAround(centre, pointer);
}

float SpinMeasure::Turn(host::Vec3 centre, const host::PointerEventData& pointer) {
    const float angle = AngleAround(centre, pointer);
    // Last minus current makes clockwise positive, and the remainder removes the jump where atan2
    // wraps. From 170 to -170 degrees the difference is 340, which becomes -20: a
    // counter-clockwise turn of 20.
    float d = std::remainder((lastAngle - angle) * host::kRadToDeg, 360.0f);
    // An exact half turn can come out as -180; it is folded to 180 so the range has one value for
    // it.
    if (d <= -180) d += 360;
    lastAngle = angle;
    return d;
}

// The minus turns the clockwise-positive spin back into the counter-clockwise sense of the angles.
host::Quat SpinRotation(float spinDegrees, host::Quat original) {
    return host::Quat::AngleAxis(-spinDegrees, {0, 0, 1}) * original;
}

// ---- positions

namespace {
constexpr float kPositionSign = -1;  // one sign for both conversions

// Keeps the division in PositionSpace and the modulo in ToValidPosition from meeting zero.
int Positions(int configured) { return configured < 1 ? 1 : configured; }
}  // namespace

float SpinDial::PositionSpace() const { return 360.0f / static_cast<float>(Positions(NumberOfPositions)); }

int SpinDial::ToValidPosition(int i) const {
    const int n = Positions(NumberOfPositions);
    // The remainder of a negative number is negative in C++, hence the second step: with 8
    // positions, -1 gives -1, then 7.
    return ((i % n) + n) % n;
}

// With 8 positions and no offset, one space is 45 degrees; a spin of 90 gives 2, negated -2,
// wrapped to position 6.
int SpinDial::RotationToPosition(float degrees) const {
    const float r = std::nearbyint((degrees - PositionOffset) / PositionSpace());  // halves to even
    return ToValidPosition(static_cast<int>(kPositionSign * r));
}

// The inverse up to full turns: position 6 of 8 gives -270 degrees, which looks the same as 90.
// Spins rebuilt from a position therefore lose their count of turns.
float SpinDial::PositionToRoatation(int position) const {
    return PositionOffset + kPositionSign * PositionSpace() * static_cast<float>(ToValidPosition(position));
}

// The variable receives only the nearest position, while _currentSpin keeps the exact angle. The
// flag makes HandleVariableChange ignore the notification of this very write, which would
// otherwise pull the dial onto that position in mid-turn.
void SpinDial::currentSpin(float value) {
    _currentSpin = value;
    if (SavedVariable* variable = BoundVariable()) {
        _currentlySetting = true;
        variable->Integer(RotationToPosition(value));
        _currentlySetting = false;
    }
    ShowSpin(value);
}

// Rotations are built from the remembered original each time, not added to the current one, so
// showing the same spin twice changes nothing.
void SpinDial::ShowSpin(float spin) {
    if (RotateSprite)
        if (host::Object* turned = Turned()) turned->SetLocalRotation(SpinRotation(spin, _originalRotation));
    if (RotateAttachedTool)
        if (Entity* tool = SnappedTool(entity()))
            tool->GetObject()->SetLocalRotation(SpinRotation(spin, _attachedOriginalRotation));
}

// ---- companions and life cycle

Entity* SpinDial::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

host::Object* SpinDial::Turned() {
    Entity* e = entity();
    return e ? e->GetObject() : GetObject();
}

host::AudioSource* SpinDial::audioSource() {
    if (!audio_) audio_ = host::Weak<host::AudioSource>(GetObject()->GetComponentInChildren<host::AudioSource>(true));
    return audio_.Get();
}

bool SpinDial::GestureEnabled() const {
    if (!CanSpin || !IsActiveAndEnabled()) return false;
    // The cast is needed because entity() fills its cache at first use and so is not const.
    return TurningEnabledByTools(const_cast<SpinDial*>(this)->entity(), EnabledByAttachment, EnabledByAttachedTools);
}

// None until LoadValue has found the variable, so spins set before that are shown but not written.
SavedVariable* SpinDial::BoundVariable() const { return bound_ ? SavedVariable::FromName(UsedVariable) : nullptr; }

void SpinDial::OnCreate() {
    if (NumberOfPositions < 1)
        SceneWarning(*GetObject(), "SpinDial: NumberOfPositions " + std::to_string(NumberOfPositions) +
                                       " is below 1; the dial has one position");
    // Must be taken before LoadValue turns the dial, or the loaded spin would become part of the
    // zero rotation.
    _originalRotation = Turned()->LocalRotation();
    // The sound of spinning has to last as long as the turn; the one for positions plays once per
    // step.
    if (audioFeedback != AudioFeedbackType::None)
        if (host::AudioSource* audio = audioSource()) audio->loop = audioFeedback == AudioFeedbackType::WhileSpinning;
}

void SpinDial::OnEnable() { LoadValue(); }

// The handler captures this dial, so it must not stay subscribed after the dial is gone.
void SpinDial::OnDestroy() {
    if (SavedVariable* variable = BoundVariable()) variable->Changed.Remove(*this);
}

// Runs at every enable. Once bound it does nothing, so enabling again neither resets nor reloads
// the spin; while the variable is not found, each enable tries again and applies the reset value
// directly.
void SpinDial::LoadValue() {
    SavedVariable* variable = bound_ ? nullptr : SavedVariable::FromName(UsedVariable);
    if (!variable) {
        if (!bound_ && ResetSpinOnLoad) SetPosition(ResetSpinValue);
        return;
    }
    // Set before SetPosition, which writes through BoundVariable. A stored value out of range is
    // thereby replaced by its wrapped position.
    bound_ = true;
    if (ResetSpinOnLoad) {
        host::Log::Info("Resetting spin to " + std::to_string(ResetSpinValue));
        variable->Integer(ResetSpinValue);
    }
    SetPosition(variable->Integer());
    // Removing first keeps the dial from being subscribed twice; subscribing after SetPosition
    // keeps the load itself from calling the handler.
    variable->Changed.Remove(*this);
    variable->Changed.Add(*this, [this](SavedVariable& v) { HandleVariableChange(v); });
}

// SetPosition writes the wrapped position back, so with 8 positions a script's 9 becomes 1 in the
// variable. The flag stops that write from entering here again.
void SpinDial::HandleVariableChange(SavedVariable& variable) {
    if (_currentlySetting) return;
    _currentlySetting = true;
    SetPosition(variable.Integer());
    _currentlySetting = false;
}

// The tool's rotation is restored only if the dial was turning the tool in the first place.
void SpinDial::UnSnapAttached() {
    UnSnapTool(entity(), RotateAttachedTool && ResetRotationOfAttachedTool, _attachedOriginalRotation);
}

// ---- the gesture

void SpinDial::StartDetection(host::PointerEventData& pointer) {
    _CurrentState = GestureDectectionState::Undediced;
    measure_.Begin(Turned()->Position(), pointer);
    spinFromStart = 0;
    if (RotateAttachedTool)
        if (Entity* tool = SnappedTool(entity())) _attachedOriginalRotation = tool->GetObject()->LocalRotation();
}

GestureDectectionState SpinDial::Detect(host::PointerEventData& pointer) {
    // Once idle or decided against, the pointer is no longer measured until the next
    // StartDetection.
    if (_CurrentState != GestureDectectionState::Undediced && _CurrentState != GestureDectectionState::DecidedTrue)
        return _CurrentState;
    const float d = measure_.Turn(Turned()->Position(), pointer);
    host::AudioSource* audio = audioFeedback == AudioFeedbackType::None ? nullptr : audioSource();
    if (_CurrentState == GestureDectectionState::DecidedTrue) {
        if (audio && audioFeedback == AudioFeedbackType::WhileSpinning) {
            // The loop pauses while the pointer turns half a degree or less per frame and
            // continues from the same place when it moves on.
            if (std::fabs(d) > 0.5f && !audio->IsPlaying()) audio->UnPause();
            else if (std::fabs(d) <= 0.5f && audio->IsPlaying()) audio->Pause();
        } else if (audio && RotationToPosition(_currentSpin) != RotationToPosition(_currentSpin + d)) {
            // Rewound for each step, so a quick turn restarts the sound instead of waiting for it
            // to end. The comparison above needs the old spin, so this comes before currentSpin.
            audio->Stop();
            audio->SetTime(0);
            audio->Play();
        }
        currentSpin(_currentSpin + d);
        return _CurrentState;
    }
    // Slow frames are added up but do not claim the press by their sum. With a threshold of 3,
    // frames of 2, 2 and 4 degrees claim it on the third, and all 8 are applied.
    spinFromStart += d;
    if (std::fabs(d) > SpinThreshold) {
        // Started here because later frames only pause and continue it.
        if (audio && audioFeedback == AudioFeedbackType::WhileSpinning) audio->Play();
        _CurrentState = GestureDectectionState::DecidedTrue;
        currentSpin(_currentSpin + spinFromStart);
    }
    return _CurrentState;
}

void SpinDial::StopDetection(host::PointerEventData&) {
    // The road stops every candidate at the release, also one it stopped when another gesture won.
    if (_CurrentState == GestureDectectionState::NotInitalized) return;
    if (audioFeedback == AudioFeedbackType::WhileSpinning)
        if (host::AudioSource* audio = audioSource()) audio->Stop();
    _CurrentState = GestureDectectionState::NotInitalized;
    if (SnapBackAtEnd) {
        // This writes the variable too. With an offset, zero spin need not be position 0: 4
        // positions and an offset of 90 give position 1.
        currentSpin(0);
        if (RotateSprite) Turned()->SetLocalRotation(_originalRotation);
        if (RotateAttachedTool)
            if (Entity* tool = SnappedTool(entity())) tool->GetObject()->SetLocalRotation(_attachedOriginalRotation);
    } else if (SnapToPositionAtEnd) {
        // Rounds to the nearest rest: with 8 positions and no offset, 100 degrees is position 6,
        // set as -270 and seen as 90.
        SetPosition(CurrentPosition());
    }
    Entity* e = entity();
    if (TriggeEvent) TriggerGestureEvent("use", {Entity::NameOf(e)});
    // Stores the spin left after any snapping, not the angle at which the pointer let go.
    if (AbstractEntityContent* record = e ? e->contentEntity() : nullptr) record->SetFloat("spin", _currentSpin);
}

}  // namespace OrbelSystem
