#pragma once
// Story tasks of the interface: show or hide a named interface element, and drive the hint hand.
//
// - `ChangeUIElement` never waits; an empty or unknown element name does nothing.
// - `PointerHelp` places the hand at `positionTarget` (when set) and then presses, releases, glides or
//   circles; it waits for the hand's completion unless its action is `Nothing` or skip mode is on. In skip
//   mode it only hides the hand (when asked to) and reports within its start. Neither reports failure.
// - The hand's horizontal axis points right, so `moveLeft` stores plus pixels and moves the hand right.
#include <memory>
#include <string>

#include "core/content/Task.h"
#include "host/Fields.h"

namespace OrbelSystem::Scripting {

class ChangeUIElement : public Task {
public:
    enum class VisibiltiyMode { DontSet = 0, Show = 1, Hide = 2 };

    std::string targetUI;
    VisibiltiyMode visibiltity = VisibiltiyMode::DontSet;

    static std::shared_ptr<ChangeUIElement> For(std::string_view element, VisibiltiyMode mode);
    std::string description() const override { return "Change " + targetUI; }
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("targetUI", targetUI);
        v("visibiltity", visibiltity);
    }
};

class PointerHelp : public Task {
public:
    enum class PointerTaskActionType { Up = 0, Down = 1, Move = 2, Rotate = 3, Nothing = 4 };

    bool explicitlyShowAtStart = false;
    bool hidePointerAfterAction = false;  // "If checked the pointer will dissapear after the action is finished."
    PointerTaskActionType action = PointerTaskActionType::Nothing;
    float moveX = 0;
    float moveY = 0;
    std::string positionTarget;
    std::string movementTarget;
    float rotationAngle = 0;

    std::shared_ptr<PointerHelp> hideAfter();
    std::shared_ptr<PointerHelp> up();
    std::shared_ptr<PointerHelp> down();
    std::shared_ptr<PointerHelp> moveLeft(float pixels);
    std::shared_ptr<PointerHelp> moveRight(float pixels);
    std::shared_ptr<PointerHelp> moveUp(float pixels);
    std::shared_ptr<PointerHelp> moveDown(float pixels);
    std::shared_ptr<PointerHelp> at(std::string_view name);
    std::shared_ptr<PointerHelp> moveTo(std::string_view name);
    std::shared_ptr<PointerHelp> rotateAround(std::string_view centre, float degrees);

    TaskDurationType timingType() const override {
        return action == PointerTaskActionType::Nothing ? TaskDurationType::Instant : TaskDurationType::Undefined;
    }
    std::string description() const override { return "Pointer Helper"; }
    void DoAction() override;
    bool needsWaiting() const override;
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("explicitlyShowAtStart", explicitlyShowAtStart);
        v("hidePointerAfterAction", hidePointerAfterAction);
        v("action", action);
        v("moveX", moveX);
        v("moveY", moveY);
        v("positionTarget", positionTarget);
        v("movementTarget", movementTarget);
        v("rotationAngle", rotationAngle);
    }

private:
    std::shared_ptr<PointerHelp> self();
    bool WaitingForEndOfAction = false;
};

HOST_ENUM(ChangeUIElement::VisibiltiyMode, DontSet, Show, Hide);
HOST_ENUM(PointerHelp::PointerTaskActionType, Up, Down, Move, Rotate, Nothing);

}  // namespace OrbelSystem::Scripting

namespace OrbelSystem {

// Registers both kinds by class name and menu path.
void RegisterInterfaceTasks();
}  // namespace OrbelSystem
