// Grab, give and the footstep loop of the walker.
#include <cmath>
#include <memory>
#include <utility>

#include "host/Log.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "host/audio/AudioSource.h"
#include "scene/Entity.h"
#include "world/Movement.h"

namespace OrbelSystem {

// The configured height follows the object's vertical world scale: 2 at scale 1.5 gives 3.
float Movement::MaximumGrabHeight() const { return _MaximumGrabHeight * GetObject()->LossyScale().y; }

void Movement::Grab(IEntitySceneSide& target, bool blocking, DoAfter onPeak, DoAfter onEnd) {
    PlayGrab(target, {GrabStartAnimation, GrabEndAnimation, GrabEndIsLinked}, true, blocking, std::move(onPeak),
             std::move(onEnd));
}

void Movement::Give(IEntitySceneSide& target, bool blocking, DoAfter onPeak, DoAfter onEnd) {
    // The start animation decides for the whole set: when it is empty, the give's own end
    // animation and link flag are ignored too.
    const GrabAnimations give = GiveStartAnimation.empty()
                                    ? GrabAnimations{GrabStartAnimation, GrabEndAnimation, GrabEndIsLinked}
                                    : GrabAnimations{GiveStartAnimation, GiveEndAnimation, GiveEndIsLinked};
    PlayGrab(target, give, false, blocking, std::move(onPeak), std::move(onEnd));
}

void Movement::PlayGrab(IEntitySceneSide& target, GrabAnimations animations, bool setHeight, bool blocking,
                        DoAfter onPeak, DoAfter onEnd) {
    Entity* self = entity();
    // The immediate path looks at the grab's start for both kinds.
    if (Content::InSkipMode() || GrabStartAnimation.empty() || !self) {
        // Both callbacks run before PlayGrab returns, peak first, so the caller's sequence still
        // completes without any animation or gate.
        if (onPeak) onPeak();
        if (onEnd) onEnd();
        return;
    }
    self->LookAtPoint(target.position());
    host::Animator* animator = self->stateAnimator();
    // The parameter is the vertical distance as a share of the maximum: walker at y 1, target at y
    // 2.5 and maximum 3 give 0.5. Targets above and below give the same value, and it can exceed
    // 1. The zero test protects the division.
    if (setHeight && !GrabHeightParameter.empty() && animator && MaximumGrabHeight() != 0)
        animator->SetFloat(GrabHeightParameter,
                           std::fabs(target.position().y - self->position().y) / MaximumGrabHeight());
    // The flag pairs each Block with one Unblock; a blocking grab started while the gates are held
    // does not block them again.
    if (blocking && !grabHoldsGates_) {
        Content::InteractionLock().Block(*this);
        Content::FlowLock().Block(*this);
        grabHoldsGates_ = true;
    }
    StartRoutine(GrabRoutine(animations.start, animations.end, animations.endIsLinked, blocking, std::move(onPeak),
                             std::move(onEnd)));
}

host::Routine Movement::GrabRoutine(std::string start, std::string end, bool endIsLinked, bool blocking,
                                    DoAfter onPeak, DoAfter onEnd) {
    // One flag for each wait, both made before the first one (no locals scoped inside branches live
    // across a wait).
    auto startLeft = std::make_shared<bool>(false);
    // An empty end animation counts as finished already, so onEnd follows onPeak without another
    // wait.
    auto endLeft = std::make_shared<bool>(end.empty());
    if (Entity* self = entity()) self->PlayAnimation(start, [startLeft] { *startLeft = true; });
    else *startLeft = true;
    while (!*startLeft) co_await host::NextFrame{};
    if (onPeak) onPeak();
    // Fetched after the wait and the peak callback, as either may have changed the entity or its
    // animator.
    host::Animator* animator = entity() ? entity()->stateAnimator() : nullptr;
    const bool known = animator && animator->Controller() && animator->Controller()->FindState(end) >= 0;
    if (!*endLeft && endIsLinked && !known) {
        // Waiting for a state the animator does not have would hold both gates for good.
        host::Log::Warning("Movement on " + GetObject()->Name() + ": the animator has no state '" + end + "'");
        *endLeft = true;
    } else if (!*endLeft && endIsLinked) {
        // A linked end state is entered by the animator itself, so it is not played here; the
        // routine just waits for the animator to leave it.
        animator->stateExited.Add(*this, [endLeft, end](host::Animator&, const host::AnimatorStateInfo& info, int) {
            if (info.name == end) *endLeft = true;
        });
    } else if (!*endLeft) {
        entity()->PlayAnimation(end, [endLeft] { *endLeft = true; });
    }
    while (!*endLeft) co_await host::NextFrame{};
    // The animator is fetched again because it may have gone during the wait. Removal also runs on
    // the paths that added no listener.
    if (host::Animator* still = entity() ? entity()->stateAnimator() : nullptr) still->stateExited.Remove(*this);
    // Runs before the gates are released, so a blocking grab still holds them during the callback.
    if (onEnd) onEnd();
    if (blocking) ReleaseGrabGates();
}

// Also when the walker goes mid-grab: its routine stops and would never open the gates.
void Movement::ReleaseGrabGates() {
    // Reads and clears the flag in one step, so a repeated call, or one without held gates,
    // unblocks nothing.
    if (!std::exchange(grabHoldsGates_, false)) return;
    Content::InteractionLock().Unblock(*this);
    Content::FlowLock().Unblock(*this);
}

void Movement::StartFootsteps() {
    if (!footstepSound) return;
    // The source is made on the first start and reused afterwards; the weak reference lets it be
    // made anew if the child has gone.
    if (!footsteps_) {
        host::Object* child = GetWorld().CreateObject("Footsteps", GetObject());
        child->SetLocalPosition({});
        auto* source = child->AddComponent<host::AudioSource>();
        source->playOnAwake = false;
        source->loop = true;
        // The clip is set at creation, so a later change of footstepSound does not reach an
        // existing source.
        source->clip = footstepSound;
        source->outputGroupName = "SFX";
        footsteps_ = host::Weak<host::AudioSource>(source);
    }
    footsteps_->Play();
}

void Movement::StopFootsteps() {
    // Stopping keeps the child and its source for the next start; before the first start there is
    // nothing to stop.
    if (host::AudioSource* source = footsteps_.Get()) source->Stop();
}

}  // namespace OrbelSystem
