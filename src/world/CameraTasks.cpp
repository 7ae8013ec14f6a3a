/*
 * Runs story tasks against the current camera and the screen fader. A task that waits raises a
 * flag in DoAction, the camera's or fader's completion callback clears it, and WaitForFinish
 * checks it once a frame before reporting. DoAction therefore has to run first, or WaitForFinish
 * reports at once. The registration at the end makes the kinds available by name.
 */
#include "world/CameraTasks.h"

#include <utility>

#include "core/AbstractEntityContent.h"
#include "core/Neighbours.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/TypeRegistry.h"
#include "host/World.h"
#include "scene/Entity.h"
#include "world/Room.h"

namespace OrbelSystem::Scripting {

namespace {
// The scene object of the entity record of that name, else the scene object of that name.
host::Object* Destination(std::string_view name) {
    // A record whose entity is not found falls through to the search by object name.
    if (AbstractEntityContent::FromName(name))
        if (Entity* entity = Entity::FromName(name)) return entity->GetObject();
    host::World* world = host::World::CurrentOrNull();
    return world ? world->FindObject(name) : nullptr;
}
}  // namespace

// The text is ignored; the new task has no side switched on until its fields are set.
std::shared_ptr<CameraChangeRestrictions> CameraChangeRestrictions::Line(std::string_view) {
    return Create<CameraChangeRestrictions>();
}

void CameraChangeRestrictions::DoAction() {
    SystemCamera* camera = SystemCamera::Current();
    if (!camera) return;
    // x holds the left limit and y the right. A side that is not switched on keeps its value: with
    // only left on and leftLimit -3, a range of (-5, 5) becomes (-3, 5).
    if (left || right) camera->horizontal = {left ? leftLimit : camera->horizontal.x, right ? rightLimit : camera->horizontal.y};
    if (top || bottom) camera->vertical = {bottom ? bottomLimit : camera->vertical.x, top ? topLimit : camera->vertical.y};
    camera->CalculateRestictions();
}

void CameraChangeTarget::DoAction() {
    SystemCamera* camera = SystemCamera::Current();
    if (!camera) return;
    if (target.empty()) {
        camera->follow = false;
        return;
    }
    // An unknown name leaves the camera's following as it was, while a known record without an
    // entity stops it.
    if (!AbstractEntityContent::FromName(target)) return;
    if (Entity* entity = Entity::FromName(target)) camera->SetFollowTarget(entity);
    else camera->follow = false;
}

std::shared_ptr<CameraMove> CameraMove::To(std::string_view target) {
    auto task = Create<CameraMove>();
    task->target = std::string(target);
    return task;
}

void CameraMove::DoAction() {
    // Set before the move starts, so a completion that arrives during the call is not overwritten,
    // which would leave the wait without an end.
    isWaiting = waitTillFinished;
    SystemCamera* camera = SystemCamera::Current();
    if (!camera) {
        isWaiting = false;
        host::Log::Error("Movement task did not find Camera.");
        return;
    }
    host::Object* destination = Destination(target);
    if (!destination) {
        isWaiting = false;
        host::Log::Error("Could not find entity or GameObject '" + target + "' to move to.");
        return;
    }
    // The callback does not keep the task alive; a null reference fails the cast and nothing is
    // written.
    host::Weak<Task> self(this);
    camera->MoveToGameObject(*destination, duration_, [self] {
        if (auto* move = dynamic_cast<CameraMove*>(self.Get())) move->isWaiting = false;
    });
}

void CameraMove::Cancel() {
    // A move that was not waited for, or has already finished, is left alone.
    if (!isWaiting) return;
    if (SystemCamera* camera = SystemCamera::Current()) {
        camera->CancelFocus();
        if (host::Object* destination = Destination(target)) {
            camera->position(destination->Position());
            // Read back from the camera rather than from the destination, so target matches the
            // position the camera really took.
            camera->target = camera->position();
        }
    }
    isWaiting = false;
}

host::Routine CameraMove::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (isWaiting) co_await host::NextFrame{};
    // A cancelled move also ends here and reports true, since Cancel only clears the flag.
    if (done) done(true, *this);
}

std::shared_ptr<Fade> Fade::In() { return Create<Fade>(); }

std::shared_ptr<Fade> Fade::Out() {
    auto task = Create<Fade>();
    task->mode = Mode::Out;
    return task;
}

// Changes this task and returns it for chaining. It must already be owned by a shared_ptr, as the
// results of In and Out are.
std::shared_ptr<Fade> Fade::dontWait() {
    wait = false;
    return std::static_pointer_cast<Fade>(shared_from_this());
}

float Fade::duration() const {
    // Only the time the story waits is counted; the fade itself still runs.
    if (!wait) return 0;
    const Content* facade = Content::Instance();
    return facade ? facade->SceneTransitionFadeTime : 1;
}

void Fade::DoAction() {
    isWaiting = wait;
    // Made in the capture and moved on: two copies of one reference let go here make GCC warn of a use
    // after free that cannot happen.
    auto done = [self = host::Weak<Task>(this)] {
        if (auto* fade = dynamic_cast<Fade*>(self.Get())) fade->isWaiting = false;
    };
    // A negative time is the fader's own default.
    if (mode == Mode::Out) Neighbours::Interface().FadeOut(-1, std::move(done));
    else Neighbours::Interface().FadeIn(-1, std::move(done));
}

host::Routine Fade::WaitForFinish(host::Component&, TaskDoneCallback done) {
    while (isWaiting) co_await host::NextFrame{};
    if (done) done(true, *this);
}

}  // namespace OrbelSystem::Scripting

namespace OrbelSystem {

void RegisterCameraTasks() {
    using Registry = host::TypeRegistry<Scripting::Task>;
    Registry::Register<Scripting::CameraChangeRestrictions>("CameraChangeRestrictions");
    Registry::Register<Scripting::CameraChangeRestrictions>("Camera/ChangeRestrictions");
    Registry::Register<Scripting::CameraChangeTarget>("CameraChangeTarget");
    Registry::Register<Scripting::CameraChangeTarget>("Camera/ChangeTarget");
    Registry::Register<Scripting::CameraMove>("CameraMove");
    Registry::Register<Scripting::CameraMove>("Camera/Move");
    Registry::Register<Scripting::Fade>("Fade");
    Registry::Register<Scripting::Fade>("Camera/Fade");
}

}  // namespace OrbelSystem
