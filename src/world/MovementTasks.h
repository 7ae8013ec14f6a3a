#pragma once
// Story tasks that move characters and things: Move walks an entity to a target through its walker (or
// teleports it, or a whole category); MoveAlongBezier flies an entity onto a scene object along a cubic
// curve; CharacterGrab has a character grab or give towards a target and, at the peak, changes the target
// and the inventory.
//
// - None of them reports failure. A waiting task reports at its first check after the walk's, the flight's
//   or the animation's completion. A cancelled waiting Move keeps waiting (a stopped walk never calls back).
// - The flight runs on the facade, so it outlives the flow element that started it.
// - Names in the grab's lists that are neither record nor category are skipped.
#include <memory>
#include <string>
#include <vector>

#include "core/content/Task.h"
#include "host/Curve.h"
#include "host/Fields.h"
#include "host/Routine.h"
#include "scene/EntityTasks.h"

namespace OrbelSystem::Scripting {

// The wait-flag pattern: waits while isWaiting, then reports success.
class FlagWaitingTask : public Task {
public:
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;
    bool isWaiting = false;
};

// A task that waits for its end when waitTillFinished is set.
class FinishWaitingTask : public FlagWaitingTask {
public:
    bool waitTillFinished = true;
    TaskDurationType timingType() const override {
        return waitTillFinished ? TaskDurationType::Undefined : TaskDurationType::Instant;
    }
    bool needsWaiting() const override { return waitTillFinished; }
};

class Move : public FinishWaitingTask {
public:
    std::string moved;
    std::string target;
    bool usePathFinding = true;
    bool teleport = false;

    static std::shared_ptr<Move> To(std::string_view moved, std::string_view target);
    std::shared_ptr<Move> direct();
    std::shared_ptr<Move> dontWait();

    std::string description() const override { return "move: '" + moved + "' to '" + target + "'."; }
    void DoAction() override;
    void Cancel() override;

    template <class V>
    void VisitFields(V& v) {
        v("moved", moved);
        v("target", target);
        v("usePathFinding", usePathFinding);
        v("waitTillFinished", waitTillFinished);
        v("teleport", teleport);
    }
};

class MoveAlongBezier : public FinishWaitingTask {
public:
    std::string moved;
    std::string target;
    float fallSpeed = 4;
    float controlPointOffset = 2;
    host::Curve fallCurve = host::Curve::Linear(0, 0, 1, 1);

    std::shared_ptr<MoveAlongBezier> dontWait();

    std::string description() const override { return "move: " + moved + " along a Bezier Curve."; }
    void DoAction() override;
    void Cancel() override;

    template <class V>
    void VisitFields(V& v) {
        v("moved", moved);
        v("target", target);
        v("waitTillFinished", waitTillFinished);
        v("fallSpeed", fallSpeed);
        v("controlPointOffset", controlPointOffset);
        v("fallCurve", fallCurve);
    }

private:
    host::Routine Flight(std::shared_ptr<MoveAlongBezier> keep);
    host::RoutineHandle flight_;
};

class CharacterGrab : public FlagWaitingTask {
public:
    enum class WaitType { DontWait = 0, Peak = 1, End = 2 };
    enum class SwitchType { DontSet = 0, On = 1, Off = 2, Toggle = 3 };
    using ReplaceItem = ChangeInvetory::ReplaceItem;

    std::string character;
    std::string target;
    std::string newTargetStateOnPeak;
    bool aim = true;
    bool preventLookAt = false;
    WaitType waitType = WaitType::Peak;
    std::vector<std::string> addEntitiesToInventory;
    std::vector<std::string> EntitiesToTake;
    std::vector<std::string> removeEntitiesFromInventory;
    std::vector<ReplaceItem> ItemsToReplace;
    std::vector<std::string> disableEntities;
    std::vector<std::string> enableEntities;
    SwitchType switchType = SwitchType::DontSet;

    static std::shared_ptr<CharacterGrab> Of(std::string_view character, std::string_view target);
    std::shared_ptr<CharacterGrab> setTarget(std::string_view state);
    std::shared_ptr<CharacterGrab> dontAim();
    std::shared_ptr<CharacterGrab> dontLookAt();
    std::shared_ptr<CharacterGrab> awaitPeak();
    std::shared_ptr<CharacterGrab> awaitEnd();
    std::shared_ptr<CharacterGrab> dontWait();
    std::shared_ptr<CharacterGrab> addToInventory(const std::vector<std::string>& names);
    std::shared_ptr<CharacterGrab> take(const std::vector<std::string>& names);
    std::shared_ptr<CharacterGrab> give(const std::vector<std::string>& names);
    std::shared_ptr<CharacterGrab> addItToInventory();
    std::shared_ptr<CharacterGrab> takeIt();
    std::shared_ptr<CharacterGrab> replace(std::string_view item, std::string_view replacement);
    std::shared_ptr<CharacterGrab> enable(const std::vector<std::string>& names);
    std::shared_ptr<CharacterGrab> disable(const std::vector<std::string>& names);
    std::shared_ptr<CharacterGrab> enableIt();
    std::shared_ptr<CharacterGrab> disableIt();
    std::shared_ptr<CharacterGrab> switchOn();
    std::shared_ptr<CharacterGrab> switchOff();
    std::shared_ptr<CharacterGrab> toggleSwitch();

    std::string description() const override { return character + " grab " + target; }
    // Also ends when the character leaves the scene mid-grab: its walker will never report.
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;
    TaskDurationType timingType() const override {
        return waitType == WaitType::DontWait ? TaskDurationType::Instant : TaskDurationType::Undefined;
    }
    bool needsWaiting() const override { return waitType != WaitType::DontWait; }
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("character", character);
        v("target", target);
        v("newTargetStateOnPeak", newTargetStateOnPeak);
        v("aim", aim);
        v("preventLookAt", preventLookAt);
        v("waitType", waitType);
        v("addEntitiesToInventory", addEntitiesToInventory);
        v("EntitiesToTake", EntitiesToTake);
        v("removeEntitiesFromInventory", removeEntitiesFromInventory);
        v("ItemsToReplace", ItemsToReplace);
        v("disableEntities", disableEntities);
        v("enableEntities", enableEntities);
        v("switchType", switchType);
    }

private:
    std::shared_ptr<CharacterGrab> self() { return std::static_pointer_cast<CharacterGrab>(shared_from_this()); }
    void Peak();
};

HOST_ENUM(CharacterGrab::WaitType, DontWait, Peak, End);
HOST_ENUM(CharacterGrab::SwitchType, DontSet, On, Off, Toggle);

}  // namespace OrbelSystem::Scripting

namespace OrbelSystem {
// Registers the movement task kinds (part of RegisterWorldTypes).
void RegisterMovementTasks();
}  // namespace OrbelSystem
