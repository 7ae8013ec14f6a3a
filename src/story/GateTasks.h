#pragma once
// Tasks that block and release the interaction gate, the flow gate, or both. The blocker is the task's
// root, so a Block and an UnBlock pair up within one task tree.
#include <string>

#include "core/content/Task.h"
#include "host/Fields.h"

namespace OrbelSystem::Scripting {

class Block : public Task {
public:
    enum class Target { Interaction = 0, Flow = 1, All = 2 };
    Target target = Target::All;

    static std::shared_ptr<Block> All();
    static std::shared_ptr<Block> Interaction();
    static std::shared_ptr<Block> Flow();

    std::string description() const override;
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
    }
};
HOST_ENUM(Block::Target, Interaction, Flow, All);

class UnBlock : public Task {
public:
    enum class Target { Interaction = 0, Flow = 1, All = 2 };
    Target target = Target::All;

    static std::shared_ptr<UnBlock> All();
    static std::shared_ptr<UnBlock> Interaction();
    static std::shared_ptr<UnBlock> Flow();

    std::string description() const override;
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
    }
};
HOST_ENUM(UnBlock::Target, Interaction, Flow, All);

}  // namespace OrbelSystem::Scripting
