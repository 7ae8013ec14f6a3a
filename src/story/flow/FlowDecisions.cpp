#include "story/flow/FlowDecisions.h"

#include "core/content/Content.h"
#include "host/Random.h"

namespace OrbelSystem {

int BinaryFlowDecision::Select(int) { return Decide() ? 0 : 1; }

bool GeneratedBinaryFlowDecision::Decide() {
    Content* content = Content::Instance();
    if (!content) return false;
    const ContentConditionScript* script = content->ConditionScripts().Find(ConditionID);
    return script && *script && (*script)();
}

int DecideRandom::Select(int options) {
    auto& random = host::Random::Default();
    int choice = options > 0 ? random.Range(0, options) : 0;
    if (options > 2 && dontRepeat)
        while (choice == lastChoice) choice = random.Range(0, options);
    lastChoice = choice;
    return choice;
}

}  // namespace OrbelSystem
