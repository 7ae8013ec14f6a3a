/*
 * Defines the two interface tasks: how they are built, run and waited for. The builder calls of
 * PointerHelp only write fields and return the same task, so a chain is plain data until DoAction
 * reads it. DoAction then gives the hand a completion callback, and WaitForFinish checks once a
 * frame the flag which that callback clears, so DoAction has to run before WaitForFinish. The
 * registration at the end makes both types available by name.
 */
#include "ui/InterfaceTasks.h"

#include <utility>

#include "core/IInterfaceElement.h"
#include "core/content/Content.h"
#include "host/TypeRegistry.h"
#include "ui/PointerHelper.h"
#include "ui/UserInterface.h"

namespace OrbelSystem::Scripting {

std::shared_ptr<ChangeUIElement> ChangeUIElement::For(std::string_view element, VisibiltiyMode mode) {
    auto task = Create<ChangeUIElement>();
    task->targetUI = std::string(element);
    task->visibiltity = mode;
    return task;
}

void ChangeUIElement::DoAction() {
    IInterfaceElement* element = UserInterface::GetElement(targetUI);
    if (!element) return;
    // The mode DontSet matches neither branch, so a task left at its default changes nothing even
    // when the element exists.
    if (visibiltity == VisibiltiyMode::Show) element->Show(false);
    else if (visibiltity == VisibiltiyMode::Hide) element->Hide(false);
}

// The task must already be owned by a shared pointer when a builder call is made; a PointerHelp on
// the stack cannot be chained.
std::shared_ptr<PointerHelp> PointerHelp::self() { return std::static_pointer_cast<PointerHelp>(shared_from_this()); }

std::shared_ptr<PointerHelp> PointerHelp::hideAfter() {
    hidePointerAfterAction = true;
    return self();
}
std::shared_ptr<PointerHelp> PointerHelp::up() {
    action = PointerTaskActionType::Up;
    return self();
}
std::shared_ptr<PointerHelp> PointerHelp::down() {
    action = PointerTaskActionType::Down;
    return self();
}
// Only the action and one axis are written, so calls on different axes add up: moveLeft(20) and
// then moveUp(10) glide by (20, 10).
std::shared_ptr<PointerHelp> PointerHelp::moveLeft(float pixels) {
    action = PointerTaskActionType::Move;
    moveX = pixels;
    return self();
}
std::shared_ptr<PointerHelp> PointerHelp::moveRight(float pixels) {
    action = PointerTaskActionType::Move;
    moveX = -pixels;
    return self();
}
std::shared_ptr<PointerHelp> PointerHelp::moveUp(float pixels) {
    action = PointerTaskActionType::Move;
    moveY = pixels;
    return self();
}
std::shared_ptr<PointerHelp> PointerHelp::moveDown(float pixels) {
    action = PointerTaskActionType::Move;
    moveY = -pixels;
    return self();
}
std::shared_ptr<PointerHelp> PointerHelp::at(std::string_view name) {
    positionTarget = std::string(name);
    return self();
}
// A target name wins over pixel distances: DoAction ignores moveX and moveY for a Move once
// movementTarget is filled.
std::shared_ptr<PointerHelp> PointerHelp::moveTo(std::string_view name) {
    action = PointerTaskActionType::Move;
    movementTarget = std::string(name);
    return self();
}
// The centre shares movementTarget with moveTo, so whichever of the two is called last decides
// both the action and the name.
std::shared_ptr<PointerHelp> PointerHelp::rotateAround(std::string_view centre, float degrees) {
    action = PointerTaskActionType::Rotate;
    movementTarget = std::string(centre);
    rotationAngle = degrees;
    return self();
}

bool PointerHelp::needsWaiting() const { return !Content::InSkipMode() && action != PointerTaskActionType::Nothing; }

void PointerHelp::DoAction() {
    PointerHelper* hand = PointerHelper::Instance();
    // Skip mode leaves no callback behind, so the flag is cleared here and WaitForFinish falls
    // straight through its loop.
    if (Content::InSkipMode()) {
        WaitingForEndOfAction = false;
        if (hidePointerAfterAction && hand) hand->visible(false);
        return;
    }
    if (!hand) return;
    if (explicitlyShowAtStart) hand->visible(true);
    // Raised before the hand is called: a callback that ran within that call would otherwise be
    // overwritten, and the wait would not end.
    WaitingForEndOfAction = needsWaiting();
    // Made in the capture and moved on: two copies of one reference let go here make GCC warn of a use
    // after free that cannot happen.
    auto done = [weak = host::Weak<Task>(this)] {
        // The hand may finish after the task is gone; the weak reference then yields null and the
        // callback does nothing.
        if (auto* task = dynamic_cast<PointerHelp*>(weak.Get())) task->WaitingForEndOfAction = false;
    };
    auto place = [&](host::Vec2 offset) {
        if (!positionTarget.empty()) hand->PositionAt(positionTarget, offset);
    };
    switch (action) {
        case PointerTaskActionType::Up:
            place({});
            hand->PointerUp(std::move(done));
            break;
        case PointerTaskActionType::Down:
            // The one placement with an offset. For example, at("lamp")->moveLeft(5)->down()
            // presses at the lamp with the offset (5, 0), because down() replaces the action but
            // keeps moveX.
            place({moveX, moveY});
            hand->PointerDown(std::move(done));
            break;
        case PointerTaskActionType::Move:
            place({});
            if (movementTarget.empty()) hand->MovePixels({moveX, moveY, 0}, std::move(done));
            else hand->MoveTo(movementTarget, std::move(done));
            break;
        case PointerTaskActionType::Rotate:
            place({});
            hand->RotateAround(movementTarget, rotationAngle, std::move(done));
            break;
        case PointerTaskActionType::Nothing:
            place({});
            // No callback is involved for Nothing, so the hand can be hidden as soon as it has
            // been placed.
            if (hidePointerAfterAction) hand->visible(false);
            break;
    }
}

host::Routine PointerHelp::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (WaitingForEndOfAction) co_await host::NextFrame{};
    // The hand is looked up again because frames may have passed since DoAction used it.
    if (hidePointerAfterAction || Content::InSkipMode())
        if (PointerHelper* hand = PointerHelper::Instance()) hand->visible(false);
    if (done) done(true, *this);
}

}  // namespace OrbelSystem::Scripting

namespace OrbelSystem {

void RegisterInterfaceTasks() {
    using Registry = host::TypeRegistry<Scripting::Task>;
    // Each type is registered twice, so a task can be found by either spelling.
    Registry::Register<Scripting::ChangeUIElement>("ChangeUIElement");
    Registry::Register<Scripting::ChangeUIElement>("UI/ChangeUIElement");
    Registry::Register<Scripting::PointerHelp>("PointerHelp");
    Registry::Register<Scripting::PointerHelp>("UI/PointerHelp");
}

}  // namespace OrbelSystem
