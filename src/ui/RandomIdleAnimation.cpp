/*
 * Counts the time a character spends without walking and, at the end of each wait, tries to start
 * one idle. OnStart draws the wait and finds the walker that OnFrame polls; OnFrame then hands
 * over to PlayRandom, which checks the speakers, the animator's state and its bools before it
 * picks. A refused try is not repeated until another whole wait has passed.
 */
#include "ui/RandomIdleAnimation.h"

#include "core/AbstractEntityContent.h"
#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/Random.h"
#include "host/Time.h"
#include "host/anim/Animator.h"
#include "scene/Entity.h"
#include "ui/DialogueUI.h"
#include "ui/UserInterface.h"

namespace OrbelSystem {

namespace {
constexpr float kIdleFade = 0.25f;  // of the current state's length

// An idle never cuts into another animation: a grab and a scripted animation wait for the end of their
// states, which a cross-fade away would skip, holding the walker and the gates for good.
bool Resting(const host::Animator& animator) {
    const host::AnimatorController* controller = animator.Controller();
    return controller && !animator.IsInTransition() &&
           controller->FindState(animator.CurrentStateName()) == controller->DefaultState();
}
}  // namespace

Entity* RandomIdleAnimation::entity() {
    if (!_entity) _entity = host::Weak<Entity>(GetComponent<Entity>());
    return _entity.Get();
}

IMovementSide* RandomIdleAnimation::movement() const { return dynamic_cast<IMovementSide*>(_movement.Get()); }

void RandomIdleAnimation::OnStart() {
    timer = host::Random::Default().Range(minIdleTime, maxIdleTime);
    IMovementSide* walker = GetObject()->GetComponentInChildren<IMovementSide>();
    _movement = host::Weak<host::Component>(dynamic_cast<host::Component*>(walker));
}

void RandomIdleAnimation::OnFrame() {
    if (IMovementSide* walker = movement(); walker && (walker->IsWalking() || walker->running())) return;
    // Walking pauses the count without clearing it: with a timer of 6, 4 seconds standing, a walk
    // and 2 more seconds standing reach the end.
    t += host::Time::DeltaTime();
    if (t < timer) return;
    t = 0;
    PlayRandom();
}

bool RandomIdleAnimation::Speaking(const std::string& recordName) const {
    // An empty presenter name switches this check off. With no dialogue playing, no content or no
    // such presenter the character counts as silent, so the idle may go on.
    if (AvoidWhenInDialogueUI.empty() || !UserInterface::AnyDialoguePlaying() || !Content::Instance()) return false;
    auto* presenter = dynamic_cast<DialogueUI*>(Content::Instance()->GetDialogueUI(AvoidWhenInDialogueUI));
    if (!presenter) return false;
    return presenter->speaking(recordName);
}

void RandomIdleAnimation::PlayRandom() {
    Entity* e = entity();
    AbstractEntityContent* record = e ? e->contentEntity() : nullptr;
    if (!record || Speaking(record->name())) return;
    host::Animator* animator = e->stateAnimator();
    if (!animator || IdleAnimations.empty() || !Resting(*animator)) return;
    for (const std::string& avoid : AvoidWhenBools)
        if (animator->GetBool(avoid)) return;
    // The index is used unchecked, so the upper bound must be excluded: three names give 0, 1 or
    // 2. The empty list was turned away above.
    const int pick = host::Random::Default().Range(0, static_cast<int>(IdleAnimations.size()));
    animator->CrossFade(IdleAnimations[static_cast<std::size_t>(pick)], kIdleFade);
}

}  // namespace OrbelSystem
