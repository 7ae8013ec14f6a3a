/*
 * Carries out three story tasks that move things: a walk or teleport, a flight along a curve, and
 * a character's grab or give. DoAction starts the motion and, if the task is to be waited for,
 * raises isWaiting first; WaitForFinish then checks that flag once a frame and reports when it is
 * down. Walks and grabs lower the flag through callbacks that hold the task only weakly, while a
 * flight is a routine that keeps its own task alive. Entities are kept as names and looked up
 * again at each use, so one that disappears midway is noticed rather than used.
 */
#include "world/MovementTasks.h"

#include "core/AbstractEntityContent.h"
#include "core/EntityCategory.h"
#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Time.h"
#include "host/TypeRegistry.h"
#include "world/Bezier.h"

namespace OrbelSystem::Scripting {

namespace {
// A record of the name, else every member of the category of the name; nothing for neither.
void ForRecordOrCategory(const std::string& name, const std::function<void(AbstractEntityContent&)>& action) {
    // A record hides a category of the same name, so such a category cannot be reached from here.
    if (AbstractEntityContent* record = AbstractEntityContent::FromName(name)) {
        action(*record);
        return;
    }
    if (EntityCategory* category = EntityCategory::FromName(name)) category->Each(action);
}

// Wraps a step as a callback that can outlive its task: if the task is gone when the callback
// fires, nothing happens. The task must be owned by a shared_ptr when this is called; otherwise
// the weak pointer is empty and the step never runs.
template <class T>
std::function<void()> Later(T& task, void (*step)(T&)) {
    std::weak_ptr<Task> weak = task.weak_from_this();
    return [weak, step] {
        if (auto alive = weak.lock()) step(static_cast<T&>(*alive));
    };
}
}  // namespace

// If the flag is already down, done is called without waiting a frame.
host::Routine FlagWaitingTask::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (isWaiting) co_await host::NextFrame{};
    if (done) done(true, *this);
}

// ---- Move

std::shared_ptr<Move> Move::To(std::string_view moved, std::string_view target) {
    auto task = Task::Create<Move>();
    task->moved = std::string(moved);
    task->target = std::string(target);
    return task;
}

// Like the other chained setters, returns the task itself through shared_from_this, so it works
// only on a task owned by a shared_ptr, as To creates it.
std::shared_ptr<Move> Move::direct() {
    usePathFinding = false;
    return std::static_pointer_cast<Move>(shared_from_this());
}

std::shared_ptr<Move> Move::dontWait() {
    waitTillFinished = false;
    return std::static_pointer_cast<Move>(shared_from_this());
}

void Move::DoAction() {
    // Raised before the walk starts: if MoveTo were to call back at once, raising it afterwards
    // would undo that and the wait would never end.
    if (waitTillFinished) isWaiting = true;
    AbstractEntityContent* record = AbstractEntityContent::FromName(moved);
    EntityCategory* category = record ? nullptr : EntityCategory::FromName(moved);
    if (record && !teleport) {
        const bool started = record->MoveTo(target, !usePathFinding, Later<Move>(*this, [](Move& m) { m.isWaiting = false; }));
        // With no walk under way there is no completion to wait for, so the flag is lowered here.
        if (!started) {
            isWaiting = false;
            host::Log::Error("Could not find entity or GameObject '" + target + "' to move to.");
        }
    } else if (record) {
        // A teleport takes no completion callback, so the wait ends in the same call.
        record->TeleportTo(target);
        isWaiting = false;
    } else if (category) {
        if (teleport) category->Each([this](AbstractEntityContent& member) { member.TeleportTo(target); });
        isWaiting = false;
    } else {
        isWaiting = false;
        host::Log::Error("Movement task did not find Entity '" + moved + "'.");
    }
}

// The task keeps no handle to its walk; it looks the name up again, record before category as in
// DoAction, and stops the walker of each match that has one.
void Move::Cancel() {
    auto stop = [](AbstractEntityContent& member) {
        if (IMovementSide* walker = member.movement()) walker->StopMovement();
    };
    if (AbstractEntityContent* record = AbstractEntityContent::FromName(moved)) stop(*record);
    else if (EntityCategory* category = EntityCategory::FromName(moved)) category->Each(stop);
}

// ---- MoveAlongBezier

std::shared_ptr<MoveAlongBezier> MoveAlongBezier::dontWait() {
    waitTillFinished = false;
    return std::static_pointer_cast<MoveAlongBezier>(shared_from_this());
}

void MoveAlongBezier::DoAction() {
    if (waitTillFinished) isWaiting = true;
    Content* content = Content::Instance();
    // Without a Content there is nothing to run the flight on, so the wait is released and the
    // entity stays put.
    if (!content) {
        isWaiting = false;
        return;
    }
    // A second run replaces a flight still in the air; otherwise two routines would set the same
    // entity's position each frame.
    if (flight_.IsRunning()) content->StopRoutine(flight_);
    flight_ = content->StartRoutine(Flight(std::static_pointer_cast<MoveAlongBezier>(shared_from_this())));
}

// The stopped routine never gets to its own clean-up, so the flag and handle are reset here. The
// entity stays where the flight had brought it, as the landing step is skipped too.
void MoveAlongBezier::Cancel() {
    isWaiting = false;
    if (Content* content = Content::Instance(); content && flight_.IsRunning()) content->StopRoutine(flight_);
    flight_ = {};
}

// The keep parameter lives in the coroutine's frame and holds the task for the whole flight, since
// the body uses its members after every suspension.
host::Routine MoveAlongBezier::Flight(std::shared_ptr<MoveAlongBezier> keep) {
    // Looked up afresh after each wait, because the entity can leave the scene between frames.
    auto scene = [this]() -> IEntitySceneSide* {
        const AbstractEntityContent* record = AbstractEntityContent::FromName(moved);
        return record ? record->entity() : nullptr;
    };
    // The end point is read once; a target that moves during the flight is not followed.
    const std::optional<host::Vec3> end = SceneSide::FindObjectPosition(target);
    if (!scene() || !end) {
        isWaiting = false;
        co_return;
    }
    const host::Vec3 s = scene()->position();
    const host::Vec3 e = *end;
    // The first control point is level with the start and the second is offset vertically from the
    // end, so the path leaves sideways and arrives vertically. From (0, 5) to (3, 1) with offset 2
    // they are (3, 5) and (3, 3).
    const host::Vec3 c1{e.x, s.y, 0};
    const host::Vec3 c2{e.x, e.y + controlPointOffset, e.z};
    // A speed of zero or less would never land: the thing lands at once.
    const float total = fallSpeed > 0 ? host::Vec3::Distance(s, e) / fallSpeed : 0;
    // Duration comes from the straight distance, not the curve's length: 8 units at speed 4 take 2
    // seconds. Skip mode ends the loop early and the entity lands at once.
    for (float t = 0; t < total && !Content::InSkipMode();) {
        t += host::Time::DeltaTime();
        if (IEntitySceneSide* moving = scene()) moving->position(Bezier::At(s, c1, c2, e, fallCurve.Evaluate(t / total)));
        co_await host::NextFrame{};
    }
    // The last step can overshoot, such as t = 2.01 of 2, and the fall curve need not end at 1, so
    // the exact end is set here.
    if (IEntitySceneSide* moving = scene()) moving->position(e);
    flight_ = {};
    isWaiting = false;
    (void)keep;
}

// ---- CharacterGrab

std::shared_ptr<CharacterGrab> CharacterGrab::Of(std::string_view character, std::string_view target) {
    auto task = Task::Create<CharacterGrab>();
    task->character = std::string(character);
    task->target = std::string(target);
    return task;
}

// clang-format off
std::shared_ptr<CharacterGrab> CharacterGrab::setTarget(std::string_view state) { newTargetStateOnPeak = std::string(state); return self(); }
// Makes DoAction call Give instead of Grab; the peak and end callbacks stay the same.
std::shared_ptr<CharacterGrab> CharacterGrab::dontAim() { aim = false; return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::dontLookAt() { preventLookAt = true; return self(); }
// The three wait setters overwrite one another, so the last call wins.
std::shared_ptr<CharacterGrab> CharacterGrab::awaitPeak() { waitType = WaitType::Peak; return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::awaitEnd() { waitType = WaitType::End; return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::dontWait() { waitType = WaitType::DontWait; return self(); }
// List setters append, so repeated calls add up.
std::shared_ptr<CharacterGrab> CharacterGrab::addToInventory(const std::vector<std::string>& names) { addEntitiesToInventory.insert(addEntitiesToInventory.end(), names.begin(), names.end()); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::take(const std::vector<std::string>& names) { EntitiesToTake.insert(EntitiesToTake.end(), names.begin(), names.end()); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::give(const std::vector<std::string>& names) { removeEntitiesFromInventory.insert(removeEntitiesFromInventory.end(), names.begin(), names.end()); return self(); }
// Copies the target's name as it is now; changing target later does not alter the list.
std::shared_ptr<CharacterGrab> CharacterGrab::addItToInventory() { addEntitiesToInventory.push_back(target); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::takeIt() { EntitiesToTake.push_back(target); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::replace(std::string_view item, std::string_view replacement) { ItemsToReplace.push_back({std::string(item), std::string(replacement)}); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::enable(const std::vector<std::string>& names) { enableEntities.insert(enableEntities.end(), names.begin(), names.end()); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::disable(const std::vector<std::string>& names) { disableEntities.insert(disableEntities.end(), names.begin(), names.end()); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::enableIt() { enableEntities.push_back(target); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::disableIt() { disableEntities.push_back(target); return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::switchOn() { switchType = SwitchType::On; return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::switchOff() { switchType = SwitchType::Off; return self(); }
std::shared_ptr<CharacterGrab> CharacterGrab::toggleSwitch() { switchType = SwitchType::Toggle; return self(); }
// clang-format on

void CharacterGrab::DoAction() {
    AbstractEntityContent* who = AbstractEntityContent::FromName(character);
    AbstractEntityContent* what = AbstractEntityContent::FromName(target);
    isWaiting = false;  // a wait left over from an abandoned run must not hold this one
    if (!who || !what) return;
    if (!preventLookAt) who->LookAt(target);
    isWaiting = waitType != WaitType::DontWait;
    // Both callbacks are made whatever the wait type, so the peak's changes happen even when
    // nobody waits, provided the task still exists then.
    DoAfter onPeak = Later<CharacterGrab>(*this, [](CharacterGrab& g) { g.Peak(); });
    DoAfter onEnd = Later<CharacterGrab>(*this, [](CharacterGrab& g) {
        if (g.waitType == WaitType::End) g.isWaiting = false;
    });
    if (aim) who->Grab(what, std::move(onPeak), std::move(onEnd));
    else who->Give(what, std::move(onPeak), std::move(onEnd));
}

host::Routine CharacterGrab::WaitForFinish(host::Component&, TaskDoneCallback done) {
    const auto present = [this] {
        const AbstractEntityContent* who = AbstractEntityContent::FromName(character);
        return who && who->entity();
    };
    while (isWaiting && present()) co_await host::NextFrame{};
    // Still raised here means the loop ended because the character was gone. The flag is lowered
    // and success reported, so the story goes on.
    if (isWaiting) {
        host::Log::Warning("The grab of " + character + " ended: the character left the scene mid-grab");
        isWaiting = false;
    }
    if (done) done(true, *this);
}

// The lists below are applied even if the target no longer exists; only its state and switch are
// skipped.
void CharacterGrab::Peak() {
    if (AbstractEntityContent* what = AbstractEntityContent::FromName(target)) {
        if (!newTargetStateOnPeak.empty()) what->state(newTargetStateOnPeak);
        switch (switchType) {
            case SwitchType::Toggle: what->IsSwitchedOn(!what->IsSwitchedOn()); break;
            case SwitchType::Off: what->IsSwitchedOn(false); break;
            case SwitchType::On: what->IsSwitchedOn(true); break;
            case SwitchType::DontSet: break;
        }
    }
    // Removal comes before adding, so a name in both lists ends up in the inventory.
    for (const std::string& name : removeEntitiesFromInventory)
        ForRecordOrCategory(name, [](AbstractEntityContent& r) { r.RemoveFromInventory(); });
    for (const std::string& name : addEntitiesToInventory)
        ForRecordOrCategory(name, [](AbstractEntityContent& r) { r.AddToInventory(); });
    for (const std::string& name : EntitiesToTake) ForRecordOrCategory(name, [](AbstractEntityContent& r) { r.Take(); });
    for (const ReplaceItem& item : ItemsToReplace) {
        AbstractEntityContent* original = AbstractEntityContent::FromName(item.originalItem);
        AbstractEntityContent* replacement = AbstractEntityContent::FromName(item.replacementItem);
        // Swaps only an item held at this moment, and only if the replacement exists, so nothing
        // is lost to a wrong name. Pairs run in order: holding A, the pairs A to B and B to C
        // leave C.
        if (original && replacement && original->InInventory()) {
            original->RemoveFromInventory();
            replacement->AddToInventory();
        }
    }
    for (const std::string& name : enableEntities) ForRecordOrCategory(name, [](AbstractEntityContent& r) { r.Enable(); });
    // Runs after enabling, so a name in both lists ends up disabled.
    for (const std::string& name : disableEntities) ForRecordOrCategory(name, [](AbstractEntityContent& r) { r.Disable(); });
    // Lowered last, so whatever waits for the peak finds all its changes made.
    if (waitType == WaitType::Peak) isWaiting = false;
}

}  // namespace OrbelSystem::Scripting

namespace OrbelSystem {

// Each task type gets two names, a plain one and one under "Entity/"; both lead to the same class.
void RegisterMovementTasks() {
    using Registry = host::TypeRegistry<Scripting::Task>;
    Registry::Register<Scripting::Move>("Move");
    Registry::Register<Scripting::Move>("Entity/Move");
    Registry::Register<Scripting::MoveAlongBezier>("MoveAlongBezier");
    Registry::Register<Scripting::MoveAlongBezier>("Entity/FollowBezier");
    Registry::Register<Scripting::CharacterGrab>("CharacterGrab");
    Registry::Register<Scripting::CharacterGrab>("Entity/Grab");
}

}  // namespace OrbelSystem
