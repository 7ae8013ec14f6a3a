/*
 * Turns a task's target into calls on the interaction lock and the flow lock that Content
 * provides. The static builders choose the target, and DoAction then blocks or unblocks whichever
 * locks that target covers.
 */
#include "story/GateTasks.h"

#include "core/content/Content.h"

namespace OrbelSystem::Scripting {

namespace {
// Block and UnBlock each have their own Target enum, so the parameter type is taken from T and one
// helper serves both.
template <class T>
std::shared_ptr<T> Make(typename T::Target target) {
    auto task = Task::Create<T>();
    task->target = target;
    return task;
}
template <class E>
bool Touches(E target, E which) {
    // All matches either gate: Touches(All, Flow) is true, while Touches(Interaction, Flow) is
    // false.
    return target == which || target == E::All;
}
}  // namespace

std::shared_ptr<Block> Block::All() { return Make<Block>(Target::All); }
std::shared_ptr<Block> Block::Interaction() { return Make<Block>(Target::Interaction); }
std::shared_ptr<Block> Block::Flow() { return Make<Block>(Target::Flow); }

std::string Block::description() const {
    switch (target) {
        case Target::Interaction: return "Block Interaction";
        case Target::Flow: return "Block Flow";
        default: return "Block All";
    }
}

void Block::DoAction() {
    // Both locks must get the same blocker that UnBlock will pass later, hence root() and not this
    // task.
    Task& blocker = root();
    if (Touches(target, Target::Interaction)) Content::InteractionLock().Block(blocker);
    if (Touches(target, Target::Flow)) Content::FlowLock().Block(blocker);
}

std::shared_ptr<UnBlock> UnBlock::All() { return Make<UnBlock>(Target::All); }
std::shared_ptr<UnBlock> UnBlock::Interaction() { return Make<UnBlock>(Target::Interaction); }
std::shared_ptr<UnBlock> UnBlock::Flow() { return Make<UnBlock>(Target::Flow); }

std::string UnBlock::description() const {
    switch (target) {
        case Target::Interaction: return "Unblock Interaction";
        case Target::Flow: return "Unblock Flow";
        default: return "Unblock All";
    }
}

void UnBlock::DoAction() {
    Task& blocker = root();
    if (Touches(target, Target::Interaction)) Content::InteractionLock().Unblock(blocker);
    if (Touches(target, Target::Flow)) Content::FlowLock().Unblock(blocker);
}

}  // namespace OrbelSystem::Scripting
