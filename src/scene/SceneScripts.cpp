/*
 * Lets scene objects react to game events, room changes, trigger areas and pausing without a
 * scripted flow. The scripts subscribe to the static events of Content when created or started and
 * unsubscribe when destroyed, because the handlers capture the component itself. Effects on
 * entities mostly go through their records, looked up by name at the moment of the change. The
 * area scripts also hold an active flag, so that entities being placed during a room change do not
 * count as walking in.
 */
#include "scene/SceneScripts.h"

#include "core/AbstractEntityContent.h"
#include "core/EntityCategory.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/audio/AudioSource.h"
#include "host/physics/Collider2D.h"
#include "scene/Entity.h"
#include "scene/SkinChanger.h"

using OrbelSystem::AbstractEntityContent;
using OrbelSystem::Content;
using OrbelSystem::Entity;
using OrbelSystem::EntityCategory;

namespace {
// The name of the entity that owns the collider ("" when it has none).
std::string EntityNameOf(host::Collider2D& collider) {
    auto* entity = collider.GetObject()->GetComponent<Entity>();
    return entity ? Entity::NameOf(entity) : std::string();
}

void SetRecordsEnabled(const std::vector<std::string>& names, bool enabled) {
    for (const std::string& name : names)
        if (AbstractEntityContent* record = AbstractEntityContent::FromName(name)) record->IsEnabled(enabled);
}
}  // namespace

// ---- event listener

void ContinuousEventListener::EventObject::ApplyChanges(const std::string& target) const {
    // An empty skin or state leaves the present one alone, but the enabled flag is always written:
    // an entry that only names a skin also enables the record.
    auto change = [this](AbstractEntityContent& record) {
        if (!newSkin.empty()) record.Skin(newSkin);
        if (!newState.empty()) record.state(newState);
        record.IsEnabled(!disable);
    };
    // The target decides the reach. A category name with no target changes every member, the same
    // name with a target changes that record alone, and a name that is no category is looked up as
    // a record.
    const EntityCategory* category = EntityCategory::FromName(name);
    if (category && target.empty()) category->Each(change);
    else if (AbstractEntityContent* record = AbstractEntityContent::FromName(target.empty() ? name : target))
        change(*record);
    // Nested entries get no target, so a category named there is changed as a whole, whatever its
    // wholeCategory says. They run even if the outer name found no record.
    for (const EventObject& next : entitiesToChange) next.ApplyChanges({});
}

void ContinuousEventListener::ApplySetup(const OrbelSystem::GameEvent& evt) {
    if (evt.Action != eventType) return;
    // All entries are checked before the first change, so an event that misses one of them changes
    // nothing.
    for (const EventObject& entry : EventObjects)
        if (!evt.IsInvolved(entry.name)) return;
    for (const EventObject& entry : EventObjects) {
        const EntityCategory* category = EntityCategory::FromName(entry.name);
        if (!category || entry.wholeCategory) {
            entry.ApplyChanges({});
            continue;
        }
        // Just the member that the event returns for this category is changed; the others keep
        // their looks and flags.
        AbstractEntityContent* member = evt.InvolvedObjectOfType(*category);
        entry.ApplyChanges(member ? member->name() : std::string());
    }
}

void ContinuousEventListener::OnStart() {
    // Handlers are keyed by their owner, so removing first avoids a double subscription.
    Content::TriggeredGameEvent().Remove(*this);
    Content::TriggeredGameEvent().Add(*this, [this](const OrbelSystem::GameEvent& e) { ApplySetup(e); });
}

void ContinuousEventListener::OnDestroy() { Content::TriggeredGameEvent().Remove(*this); }

// ---- area: animator bool, skins, enabled entities, clothes

void AreaAnimationBool::OnCreate() {
    Content::AfterRoomChange().Remove(*this);
    Content::AfterRoomChange().Add(*this, [this](const OrbelSystem::ChangeRoomEventData&) { Activate(); });
    // Outside a room change there is no end of change to wait for, so the area works at once.
    if (!Content::inRoomChange()) active = true;
}

// Triggers are ignored from here until Activate runs again, as it does after a room change.
void AreaAnimationBool::OnDisable() { active = false; }

void AreaAnimationBool::OnDestroy() {
    AbstractEntityContent* record = AbstractEntityContent::FromName(targetEntity);
    // The animator bool is the only thing taken back; skins, clothes and enabled flags stay as the
    // area left them. It is skipped when the target has no scene entity.
    if (resetWhenDestroyed && record && record->entity() && !boolToSet.empty()) record->AnimationBool(boolToSet, false);
    Content::AfterRoomChange().Remove(*this);
}

void AreaAnimationBool::OnTriggerEnter2D(host::Collider2D& other) { Apply(other, true); }
void AreaAnimationBool::OnTriggerExit2D(host::Collider2D& other) {
    // Without reverseOnExit leaving does nothing at all, so the exit skin and exit clothes are not
    // used either.
    if (reverseOnExit) Apply(other, false);
}

void AreaAnimationBool::Apply(host::Collider2D& other, bool entering) {
    if (Content::inRoomChange() || !active) return;
    // A collider without an entity yields an empty name, which would equal an empty triggerEntity;
    // the first test rules that match out.
    if (triggerEntity.empty() || EntityNameOf(other) != triggerEntity) return;
    // Goes through the scene entity rather than straight to the record, so a target that is not
    // loaded gets no bool, skin or clothes.
    Entity* target = Entity::FromName(targetEntity);
    AbstractEntityContent* record = target ? target->contentEntity() : nullptr;
    if (record) {
        if (!boolToSet.empty()) record->AnimationBool(boolToSet, entering);
        const std::string& skin = entering ? skinToSetOnEnter : skinToSetOnExit;
        if (!skin.empty()) record->Skin(skin);
    }
    // These lists do not depend on the target. Entering enables the first list and disables the
    // second, leaving does the reverse; a name in both ends up as the second list says.
    SetRecordsEnabled(entitiesToEnable, entering);
    SetRecordsEnabled(entitiesToDisable, !entering);
    // A record implies a target, so the pointer is valid here. Unlike skins, empty cloth names are
    // passed on.
    if (!record || !target->skinChanger()) return;
    for (const SlotSetup& slot : slotsToSet)
        record->SetCloth(slot.groupName, entering ? slot.clothNameOnEnter : slot.clothNameOnExit, slot.ignoreDeactivate);
}

// ---- area: gaze

void AreaGazeDirection::OnCreate() {
    Content::AfterRoomChange().Remove(*this);
    Content::AfterRoomChange().Add(*this, [this](const OrbelSystem::ChangeRoomEventData&) { Activate(); });
}

void AreaGazeDirection::OnDestroy() {
    // The exit gaze is set even if nobody is inside the area, but only while the target is loaded.
    if (Entity* target = Entity::FromName(targetEntity))
        if (AbstractEntityContent* record = target->contentEntity()) record->SetGaze(gazeOnExit);
    Content::AfterRoomChange().Remove(*this);
}

void AreaGazeDirection::OnTriggerEnter2D(host::Collider2D& other) { Gaze(other, gazeOnEnter); }
void AreaGazeDirection::OnTriggerExit2D(host::Collider2D& other) { Gaze(other, gazeOnExit); }

void AreaGazeDirection::Gaze(host::Collider2D& other, OrbelSystem::GazeDirectionKind direction) {
    if (!active || triggerEntity.empty() || EntityNameOf(other) != triggerEntity) return;
    if (AbstractEntityContent* record = AbstractEntityContent::FromName(targetEntity)) record->SetGaze(direction);
}

// ---- objects hidden during room changes

void DisableDuringRoomChange::OnCreate() {
    Content::BeforeRoomChange().Remove(*this);
    // The end handler activates every target, including one that was already inactive before the
    // room change.
    Content::BeforeRoomChange().Add(*this, [this](const OrbelSystem::ChangeRoomEventData&) { HandleBeginRoomChange(); });
    Content::AfterRoomChange().Remove(*this);
    Content::AfterRoomChange().Add(*this, [this](const OrbelSystem::ChangeRoomEventData&) { HandleEndRoomChange(); });
}

void DisableDuringRoomChange::OnDestroy() {
    Content::BeforeRoomChange().Remove(*this);
    Content::AfterRoomChange().Remove(*this);
}

void DisableDuringRoomChange::SetTargets(bool active) {
    for (const host::Weak<host::Object>& ref : targetedObjects)
        if (host::Object* o = ref.Get()) o->SetActive(active);
}

// ---- audio paused with the game

host::AudioSource* PauseAudioWhenGamePaused::source() {
    if (!source_) source_ = host::Weak<host::AudioSource>(GetComponent<host::AudioSource>());
    return source_.Get();
}

void PauseAudioWhenGamePaused::OnStart() {
    if (!Content::Instance()) {
        host::Log::Warning("PauseAudioWhenGamePaused: No content entity setup.");
        return;
    }
    Content::PauseGame().Remove(*this);
    Content::PauseGame().Add(*this, [this] { HandlePause(); });
    Content::ResumeGame().Remove(*this);
    Content::ResumeGame().Add(*this, [this] { HandleResume(); });
    // When the game is already paused at the start, the pause event has passed, so its handler is
    // run by hand.
    if (Content::gamePaused()) HandlePause();
}

void PauseAudioWhenGamePaused::OnDestroy() {
    Content::PauseGame().Remove(*this);
    Content::ResumeGame().Remove(*this);
}

void PauseAudioWhenGamePaused::HandlePause() {
    host::AudioSource* s = source();
    // Must be read before Pause, after which the source no longer counts as playing. HandleResume
    // needs it to leave a source silent that was not playing.
    wasPlaying = s && s->IsPlaying();
    if (s) s->Pause();
}

void PauseAudioWhenGamePaused::HandleResume() {
    if (host::AudioSource* s = source(); s && wasPlaying) s->UnPause();
}

// ---- skin named like the icon

void SkinFromIcon::SyncSelectedSkin() {
    auto* entity = GetComponent<Entity>();
    AbstractEntityContent* record = entity ? entity->contentEntity() : nullptr;
    // The skin list belongs to the concrete SkinChanger, so any other kind of changer is left
    // alone.
    auto* changer = entity ? dynamic_cast<OrbelSystem::SkinChanger*>(entity->skinChanger()) : nullptr;
    if (!record || !changer) return;
    const std::string icon = record->IconBaseName();
    // The icon name is applied only if the skeleton has a skin of exactly that name; otherwise the
    // current skin stays.
    for (const std::string& skin : changer->skeletonSkins)
        if (!icon.empty() && skin == icon) {
            changer->currentSkin(icon);
            return;
        }
}

// ---- a sound one second after the start

void PlaySound::OnStart() {
    if (auto* s = GetComponent<host::AudioSource>()) {
        s->Play();
        s->PlayDelayed(1.0f);  // replaces the first request
    }
}
