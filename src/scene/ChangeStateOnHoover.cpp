/*
 * Each frame asks whether a fitting drag is over the drop area, then whether the conditions hold
 * and the drag moved enough, and only then lets Progress add the frame's time and act on the
 * thresholds passed. HooveredTime is read from the record on enabling and written back through
 * Store after a change. The last position is kept only while hovering goes on, to measure
 * movement.
 */
#include "scene/ChangeStateOnHoover.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/AbstractEntityContent.h"
#include "core/MatchUtil.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Time.h"
#include "host/audio/AudioSource.h"
#include "scene/Entity.h"

namespace OrbelSystem {

namespace {
// The unsigned angle in degrees between the direction and up; 0 for no direction.
float AngleToUp(host::Vec3 direction) {
    const float length = direction.Length();
    if (length <= 0) return 0;
    const float cosine = std::clamp(direction.y / length, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / 3.14159265358979f;
}
}  // namespace

std::string ChangeStateOnHoover::description() const {
    std::string text = "change on hoover";
    // The text is also the record's key, so changing the drag types changes where the time is
    // kept. With "cup" and "spoon" it is "change on hoover by cup, spoon".
    for (size_t i = 0; i < TriggeredByDragTypes.size(); ++i) text += (i ? ", " : " by ") + TriggeredByDragTypes[i];
    return text;
}

Entity* ChangeStateOnHoover::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

DropArea* ChangeStateOnHoover::dropArea() {
    if (!dropArea_) dropArea_ = host::Weak<DropArea>(GetComponent<DropArea>());
    return dropArea_.Get();
}

host::AudioSource* ChangeStateOnHoover::audioSource() {
    if (!audioSource_) audioSource_ = host::Weak<host::AudioSource>(GetComponent<host::AudioSource>());
    return audioSource_.Get();
}

// ---- the hovered time in the record

void ChangeStateOnHoover::OnEnable() {
    Entity* e = entity();
    if (AbstractEntityContent* record = e ? e->contentEntity() : nullptr) {
        record->GetOrAddParasite(description());
        HooveredTime = record->GetFloat(description());
    }
}

void ChangeStateOnHoover::OnDisable() {
    if (!ResetWhenDisabled) return;
    HooveredTime = 0;
    Store();
}

void ChangeStateOnHoover::OnDestroy() {
    if (IsEnabled()) Store();
}

// Written whenever the time changes: when the room ends, the entity is gone before this destroy step.
void ChangeStateOnHoover::Store() {
    Entity* e = entity();
    if (AbstractEntityContent* record = e ? e->contentEntity() : nullptr) record->SetFloat(description(), HooveredTime);
}

// ---- each frame

bool ChangeStateOnHoover::Counts() {
    Dragable* dragged = Dragable::currentlyDragged();
    DropArea* area = dropArea();
    if (!dragged || !area || !area->isHoovered()) return false;
    return TriggeredByDragTypes.empty() || MatchUtil::AnyMatching(TriggeredByDragTypes, dragged->DragTypes);
}

bool ChangeStateOnHoover::ConditionsHold() const {
    // A name with no saved variable behind it does not block.
    for (const std::string& name : Conditions)
        if (SavedVariable* variable = SavedVariable::FromName(name); variable && !variable->Boolean()) return false;
    return true;
}

float ChangeStateOnHoover::Movement(host::Vec3 from, host::Vec3 to) const {
    switch (movementType) {
        case MovementType::YAxis: return std::abs(to.y - from.y);
        case MovementType::XAxis: return std::abs(to.x - from.x);
        case MovementType::AnyAxis: return host::Vec3::Distance(from, to);
        case MovementType::Circular: {
            const host::Vec3 centre = GetObject()->Position();
            // The change in the angle to up, in degrees: from straight above the centre to its
            // right is 90.
            return std::abs(AngleToUp(to - centre) - AngleToUp(from - centre));
        }
        case MovementType::NoMovement: break;
    }
    return 0;
}

void ChangeStateOnHoover::OnFrame() {
    host::AudioSource* audio = UseAudioFeedback ? audioSource() : nullptr;
    if (!Counts()) {
        // Forgotten so that the next hover starts from its own first position, not from where the
        // last one ended.
        hasLastHooverPosition_ = false;
        if (ResetOnHooverLeave && HooveredTime > 0) {
            HooveredTime = 0;
            Store();
        }
        if (audio && audio->IsPlaying()) audio->Stop();
        return;
    }
    Dragable& dragged = *Dragable::currentlyDragged();
    const host::Vec3 at = dragged.GetObject()->Position();
    if (!hasLastHooverPosition_) {
        lastHooverPosition_ = at;
        hasLastHooverPosition_ = true;
        return;
    }
    if (!ConditionsHold()) return;
    Dragable::CurrentInteractionHadDragEvent = true;
    const float dt = host::Time::DeltaTime();
    // At threshold 1 and a frame of 0.02 seconds, the drag must move more than 0.02. The last
    // position stays put on this return, so slow movement adds up until it is enough.
    if (movementType != MovementType::NoMovement && Movement(lastHooverPosition_, at) <= dt * movementThreshold)
        return;
    if (audio && !audio->IsPlaying()) {
        audio->SetTime(0);
        audio->Play();
    }
    // With the flag set and interaction locked, the sound and the last position go on but the time
    // does not grow.
    if (!(DontChangeWhileInteractionBlocked && Content::InteractionLock().IsLocked())) Progress(dragged, dt);
    lastHooverPosition_ = at;
}

void ChangeStateOnHoover::Progress(Dragable& dragged, float dt) {
    // Taken before any switch, since a state switch could reset HooveredTime through OnDisable;
    // every threshold is tested against the same span.
    const float t = HooveredTime;
    Entity* e = entity();
    host::Weak<Dragable> drag(&dragged);
    for (const ChangeStateOnHooverSettings& change : Changes) {
        // The span is open below and closed above, so neighbouring frames do not both fire: a
        // threshold of 1 matches from 0.98 to 1.02, but not from 1.02 on.
        if (!(t < change.Threshold && change.Threshold <= t + dt)) continue;
        // Made in the capture and moved on: two copies of one reference let go here make GCC warn of a
        // use after free that cannot happen.
        auto switchState = [self = host::Weak<Entity>(e), state = change.SwitchToState] {
            // Checked when it runs: the content receives this callback with the event, and the
            // entity or state may be gone by then.
            Entity* owner = self.Get();
            if (EntityState* s = state.Get(); owner && s) owner->currentEntityState(s);
        };
        Content* content = Content::Instance();
        if (change.TriggerEvent && content) {
            Dragable* d = drag.Get();
            content->TriggerEvent(GameEvent("use", {Entity::NameOf(e), Entity::NameOf(d ? d->entity() : nullptr)}),
                                  std::move(switchState));
        } else if (!change.TriggerEvent) {
            switchState();
        }
    }
    // A switch may have disabled this component; storing the time then would undo a reset done in
    // OnDisable.
    if (!IsEnabled()) return;
    HooveredTime = t + dt;
    Store();
}

}  // namespace OrbelSystem
