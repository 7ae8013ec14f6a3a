/*
 * Carries out script tasks that change entities, inventory, snapping and drag positions by name.
 * The builder methods only record settings and return the same task for chaining; names are
 * resolved when DoAction runs, so a target may be registered after the task is built. Most tasks
 * go through ForName, which tries a record and then a category, and a name that matches neither
 * has no effect. For animations PlayOn raises isWaitingForAnimation, the record's callback lowers
 * it, and WaitForFinish polls it each frame before it reports the task done.
 */
#include "scene/EntityTasks.h"

#include "core/AbstractEntityContent.h"
#include "core/EntityCategory.h"
#include "host/Log.h"
#include "host/anim/Skeleton.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"

namespace OrbelSystem::Scripting {

namespace {
// Gives the builders an owning pointer of the concrete task type. The task must already be held by
// a shared_ptr; otherwise lock() yields null and the next call in the chain goes through a null
// pointer.
template <class T>
std::shared_ptr<T> SelfOf(T* task) {
    return std::static_pointer_cast<T>(task->weak_from_this().lock());
}

void AppendBools(std::vector<AnimatorBoolValue>& list, const std::vector<std::string>& names, bool value) {
    for (const std::string& n : names) list.push_back({n, value});
}

// A name is first an entity record, then a category; neither is skipped.
template <class OnRecord, class OnCategory>
void ForName(const std::string& name, OnRecord onRecord, OnCategory onCategory) {
    // The category is looked up only if no record has the name, so a record hides a category of
    // the same name.
    if (AbstractEntityContent* record = AbstractEntityContent::FromName(name)) onRecord(*record);
    else if (EntityCategory* category = EntityCategory::FromName(name)) onCategory(*category);
}
}  // namespace

// ---- the animation part

TaskDurationType EntityAnimationTask::timingType() const {
    // Only a named animation with waiting switched on takes time; triggers and bools alone leave
    // the task Instant.
    return !animationName().empty() && waitForAnimation ? TaskDurationType::Fixed : TaskDurationType::Instant;
}

// If nothing is being waited for, done is called without giving up a frame. Otherwise the routine
// resumes once per frame until the callback set in PlayOn clears the flag.
host::Routine EntityAnimationTask::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (isWaitingForAnimation) co_await host::NextFrame{};
    if (done) done(true, *this);
}

// Starts the named animation, if there is one, and then sends triggers and bools in the order they
// were added.
void EntityAnimationTask::PlayOn(AbstractEntityContent& record) {
    const std::string& animation = animationName();
    if (!animation.empty()) {
        if (waitForAnimation) {
            // Set before the call, so that a callback running at once inside Animation() clears
            // it; set afterwards, it would stay true and WaitForFinish would not end.
            isWaitingForAnimation = true;
            // The callback may run after the task is gone. A weak pointer lets it do nothing then,
            // and also keeps the callback from prolonging the task's life.
            std::weak_ptr<Task> self = weak_from_this();
            record.Animation(animation, [self] {
                if (auto task = std::static_pointer_cast<EntityAnimationTask>(self.lock())) task->isWaitingForAnimation = false;
            });
        } else {
            record.Animation(animation);
        }
    }
    for (const std::string& trigger : animatorTriggersToSet) record.AnimationTrigger(trigger);
    for (const AnimatorBoolValue& b : animatorBoolsToSet) record.AnimationBool(b.name, b.value);
}

template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::Self() {
    // The cast relies on Kind deriving from EntityAnimationBuilders<Kind>; this is what lets a
    // chain go on with the concrete task's own methods.
    return SelfOf(static_cast<Kind*>(this));
}
// Has the same result as anim(a) followed by dontWait(). A task holds one animation name, so the
// last call to either replaces the earlier one.
template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::startAnim(std::string_view a) {
    animationName() = std::string(a);
    waitForAnimation = false;
    return Self();
}
template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::anim(std::string_view a) {
    animationName() = std::string(a);
    waitForAnimation = true;
    return Self();
}
// Has to follow anim() in the chain, since anim() switches waiting on again.
template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::dontWait() {
    waitForAnimation = false;
    return Self();
}
// Adds to the list, so several calls in one chain accumulate and a repeated name is sent twice.
template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::animTrigger(const std::vector<std::string>& names) {
    animatorTriggersToSet.insert(animatorTriggersToSet.end(), names.begin(), names.end());
    return Self();
}
// Entries are not merged: setting the same bool to true and then to false sends both to the
// record, false last.
template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::animBool(std::string_view name, bool value) {
    animatorBoolsToSet.push_back({std::string(name), value});
    return Self();
}
template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::animBoolTrue(const std::vector<std::string>& names) {
    AppendBools(animatorBoolsToSet, names, true);
    return Self();
}
template <class Kind>
typename EntityAnimationBuilders<Kind>::Ptr EntityAnimationBuilders<Kind>::animBoolFalse(const std::vector<std::string>& names) {
    AppendBools(animatorBoolsToSet, names, false);
    return Self();
}
// The member bodies are in this source file, so other sources can link only against the kinds
// instantiated here. A further task kind that uses these builders needs its own line.
template class EntityAnimationBuilders<ModifyEntity>;
template class EntityAnimationBuilders<PlayEntityAnimation>;

// Only logs. In ModifyEntity it runs last, after the settings a category does support have been
// applied.
void EntityAnimationTask::RefuseOnCategory() const {
    if (!animationName().empty()) host::Log::Error("Can not Play Animation on Category");
    if (!animatorTriggersToSet.empty()) host::Log::Error("Can not set Animaition triggers on category");
}

// ---- ModifyEntity

void ModifyEntity::DoAction() {
    // Clears what an earlier run may have left. Without it, a rerun whose target is now a category
    // or unknown could wait for an animation that this run never started.
    isWaitingForAnimation = false;
    ForName(target, [this](AbstractEntityContent& r) { ApplyToRecord(r); },
            [this](EntityCategory& c) { ApplyToCategory(c); });
}

// Applies the settings in a fixed order, whatever the order of the builder calls. Settings left at
// their empty or DontSet value leave the record as it is.
void ModifyEntity::ApplyToRecord(AbstractEntityContent& record) {
    if (setSortingOrder) record.SetSortingOrder(newSortingOrder);
    if (!newSkin.empty()) record.Skin(newSkin);
    // Done before the entries of ClothesToSet, so clothes given in the same task are put on after
    // the stack or unstack step.
    if (clothesStack == ClothStackActionType::Unstack) record.UnStackCloths();
    else if (clothesStack == ClothStackActionType::Stack) record.StackCloths();
    for (const ClothesToSetEntry& entry : ClothesToSet) record.SetCloth(entry.slot, entry.clothes, false);
    switch (lookAtDirection) {
        case LookAtDirection::Left: record.LookLeft(); break;
        case LookAtDirection::Right: record.LookRight(); break;
        case LookAtDirection::Target: record.LookAt(lookAtTarget); break;
        case LookAtDirection::DontSet: break;
    }
    if (forceUnsnapOnEntity) record.ForceUnsnap();
    // The state goes before PlayOn, so the animation, triggers and bools named by the task come
    // after whatever the state change sets.
    if (!setState.empty()) record.state(setState);
    PlayOn(record);
    if (setDefaultInteraction == AllowedState::Allowed) record.AllowDefault();
    else if (setDefaultInteraction == AllowedState::Denied) record.DenyDefault();
    if (setEnabled == EnableState::Disable) {
        host::Log::Info("Task Disableing " + target);
        record.Disable();
    } else if (setEnabled == EnableState::Enable) {
        host::Log::Info("Task Enableing " + target);
        record.Enable();
    }
    if (setSwitchState == SwitchState::Off) record.SwitchOff();
    else if (setSwitchState == SwitchState::On) record.SwitchOn();
    // Denials first: a room named in both lists is removed and then added, so it ends up allowed.
    for (const std::string& room : setRoomsDenied) record.RemoveAllowedRoom(room);
    for (const std::string& room : setRoomsAllowed) record.AddAllowedRoom(room);
    if (setSkeletonZSpacing) {
        // The spacing belongs to the skeleton, not the record, so it needs an Entity behind the
        // record. Having no entity, another type of entity or no skeleton all lead to the same
        // error, and the task goes on.
        Entity* entity = dynamic_cast<Entity*>(record.entity());
        host::Skeleton* skeleton = entity ? entity->skeletonAnimator() : nullptr;
        if (!skeleton) host::Log::Error("No SkeletonAnimator found on '" + target + "'");
        else skeleton->zSpacing = newSkeletonZSpacingValue;
    }
    if (shadow != ShadowState::DontSet) record.shadowVisible(shadow == ShadowState::On);
}

// Hands on only state, unsnap, default interaction, enabling and switch; skin, clothes, sorting
// order, look direction, rooms, spacing and shadow apply to records alone. Unlike for a record,
// the state is set before the unsnap.
void ModifyEntity::ApplyToCategory(EntityCategory& category) {
    if (!setState.empty()) category.state(setState);
    if (forceUnsnapOnEntity) category.ForceUnsnap();
    if (setDefaultInteraction == AllowedState::Denied) category.DenyDefault();
    else if (setDefaultInteraction == AllowedState::Allowed) category.AllowDefault();
    if (setEnabled == EnableState::Disable) category.Disable();
    else if (setEnabled == EnableState::Enable) category.Enable();
    if (setSwitchState == SwitchState::Off) category.IsSwitchedOn(false);
    else if (setSwitchState == SwitchState::On) category.IsSwitchedOn(true);
    RefuseOnCategory();
}

ModifyEntity::Ptr ModifyEntity::state(std::string_view s) { setState = std::string(s); return Self(); }
ModifyEntity::Ptr ModifyEntity::forceUnsnap() { forceUnsnapOnEntity = true; return Self(); }
// Enable and disable write the same field, so the last call counts: enable() followed by disable()
// disables. The pairs for default interaction, switch and shadow work the same way.
ModifyEntity::Ptr ModifyEntity::enable() { setEnabled = EnableState::Enable; return Self(); }
ModifyEntity::Ptr ModifyEntity::disable() { setEnabled = EnableState::Disable; return Self(); }
ModifyEntity::Ptr ModifyEntity::allowDefault() { setDefaultInteraction = AllowedState::Allowed; return Self(); }
ModifyEntity::Ptr ModifyEntity::denyDefault() { setDefaultInteraction = AllowedState::Denied; return Self(); }
ModifyEntity::Ptr ModifyEntity::switchOn() { setSwitchState = SwitchState::On; return Self(); }
ModifyEntity::Ptr ModifyEntity::switchOff() { setSwitchState = SwitchState::Off; return Self(); }
ModifyEntity::Ptr ModifyEntity::showShadow() { shadow = ShadowState::On; return Self(); }
ModifyEntity::Ptr ModifyEntity::hideShadow() { shadow = ShadowState::Off; return Self(); }
ModifyEntity::Ptr ModifyEntity::skeletonZSpacing(float value) {
    // A separate flag marks the value as given, because every float, 0 included, is a possible
    // spacing.
    setSkeletonZSpacing = true;
    newSkeletonZSpacingValue = value;
    return Self();
}
// Rooms from several calls add up; allowing a room does not take it out of the denied list.
ModifyEntity::Ptr ModifyEntity::allowRooms(const std::vector<std::string>& rooms) {
    setRoomsAllowed.insert(setRoomsAllowed.end(), rooms.begin(), rooms.end());
    return Self();
}
ModifyEntity::Ptr ModifyEntity::denyRooms(const std::vector<std::string>& rooms) {
    setRoomsDenied.insert(setRoomsDenied.end(), rooms.begin(), rooms.end());
    return Self();
}
// Shares one field with lookLeft and lookRight, so the last of the three decides. After
// lookAt("Door") and lookLeft() the name is still stored but not used.
ModifyEntity::Ptr ModifyEntity::lookAt(std::string_view name) {
    lookAtDirection = LookAtDirection::Target;
    lookAtTarget = std::string(name);
    return Self();
}
ModifyEntity::Ptr ModifyEntity::lookLeft() { lookAtDirection = LookAtDirection::Left; return Self(); }
ModifyEntity::Ptr ModifyEntity::lookRight() { lookAtDirection = LookAtDirection::Right; return Self(); }
// An empty skin name counts as not set and leaves the current skin.
ModifyEntity::Ptr ModifyEntity::setSkin(std::string_view skin) { newSkin = std::string(skin); return Self(); }
ModifyEntity::Ptr ModifyEntity::stackCloths() { clothesStack = ClothStackActionType::Stack; return Self(); }
ModifyEntity::Ptr ModifyEntity::unstackCloths() { clothesStack = ClothStackActionType::Unstack; return Self(); }
// Entries are applied in call order, so for a slot named twice the later clothes are set last.
ModifyEntity::Ptr ModifyEntity::setClothes(std::string_view slot, std::string_view clothes) {
    ClothesToSet.push_back({std::string(slot), std::string(clothes)});
    return Self();
}

// ---- PlayEntityAnimation

void PlayEntityAnimation::DoAction() {
    // As in ModifyEntity, an earlier run's wait must not carry over, least of all to a category,
    // where nothing is played and only errors are logged.
    isWaitingForAnimation = false;
    ForName(target, [this](AbstractEntityContent& r) { PlayOn(r); }, [this](EntityCategory&) { RefuseOnCategory(); });
}


// ---- ChangeInvetory

void ChangeInvetory::DoAction() {
    // The lists run in the order add, take, remove, replace, whatever the order of the builder
    // calls. An item in both ItemsToAdd and ItemsToRemove is therefore added first and removed
    // afterwards.
    for (const std::string& n : ItemsToAdd)
        ForName(n, [](AbstractEntityContent& r) { r.AddToInventory(); }, [](EntityCategory& c) { c.AddToInventory(); });
    for (const std::string& n : ItemsToTake)
        ForName(n, [](AbstractEntityContent& r) { r.Take(); }, [](EntityCategory& c) { c.Take(); });
    for (const std::string& n : ItemsToRemove)
        ForName(n, [](AbstractEntityContent& r) { r.RemoveFromInventory(); }, [](EntityCategory& c) { c.RemoveFromInventory(); });
    for (const ReplaceItem& pair : ItemsToReplace) {
        AbstractEntityContent* original = AbstractEntityContent::FromName(pair.originalItem);
        AbstractEntityContent* replacement = AbstractEntityContent::FromName(pair.replacementItem);
        // Replacing works on records only, and a pair is skipped unless both exist and the
        // original is held at this point. Pairs see the result of earlier ones: holding A, the
        // pairs A to B and B to C end with C.
        if (!original || !replacement || !original->InInventory()) continue;
        original->RemoveFromInventory();
        replacement->AddToInventory();
    }
}

// The builders below append, so repeated calls in a chain extend the lists rather than replace
// them.
ChangeInvetory::Ptr ChangeInvetory::Self() { return SelfOf(this); }
ChangeInvetory::Ptr ChangeInvetory::add(const std::vector<std::string>& n) { ItemsToAdd.insert(ItemsToAdd.end(), n.begin(), n.end()); return Self(); }
ChangeInvetory::Ptr ChangeInvetory::take(const std::vector<std::string>& n) { ItemsToTake.insert(ItemsToTake.end(), n.begin(), n.end()); return Self(); }
ChangeInvetory::Ptr ChangeInvetory::remove(const std::vector<std::string>& n) { ItemsToRemove.insert(ItemsToRemove.end(), n.begin(), n.end()); return Self(); }
ChangeInvetory::Ptr ChangeInvetory::replace(std::string_view item, std::string_view replacement) {
    ItemsToReplace.push_back({std::string(item), std::string(replacement)});
    return Self();
}

// ---- SnapOrUnsnap

std::string SnapOrUnsnap::description() const {
    // An empty snapTo is the mark for unsnapping; DoAction passes it on to SetSnappedTo unchanged.
    return snapTo.empty() ? "Unsnap " + target : "Snap " + target + " to " + snapTo;
}

void SnapOrUnsnap::DoAction() {
    // Looks for a record only, so naming a category has no effect.
    if (AbstractEntityContent* record = AbstractEntityContent::FromName(target)) record->SetSnappedTo(snapTo);
}

// ---- SetDragStartPosition

void SetDragStartPosition::DoAction() {
    // Each step may come up empty: no such record, no Entity behind it, or no Dragable on the
    // object or below it. The task then does nothing and logs nothing.
    AbstractEntityContent* record = AbstractEntityContent::FromName(target);
    auto* entity = record ? dynamic_cast<Entity*>(record->entity()) : nullptr;
    if (Dragable* drag = entity ? entity->GetObject()->GetComponentInChildren<Dragable>(true) : nullptr)
        drag->SetStartPosition();
}

}  // namespace OrbelSystem::Scripting
