#pragma once
// Decisions pick the output a flow element follows when it continues: by a condition script (output 0
// when true, 1 when false) or at random.
#include <string>

#include "host/Component.h"

namespace OrbelSystem {

class IFlowDecision {
public:
    virtual ~IFlowDecision() = default;
    // The index of the output to follow; options is the element's number of outputs.
    virtual int Select(int Options) = 0;
};

class BinaryFlowDecision : public host::Component, public IFlowDecision {
public:
    int Select(int Options) override;
    virtual bool Decide() = 0;
    int numberOfPossibleResults() const { return 2; }
    int defaultDecision() const { return 0; }
};

class GeneratedBinaryFlowDecision : public BinaryFlowDecision {
public:
    std::string ConditionID;
    // The condition script under ConditionID; false when there is none.
    bool Decide() override;

    template <class V>
    void VisitFields(V& v) {
        v("ConditionID", ConditionID);
    }
};

class DecideRandom : public host::Component, public IFlowDecision {
public:
    bool dontRepeat = true;
    int lastChoice = -1;
    int Select(int options) override;

    template <class V>
    void VisitFields(V& v) {
        v("dontRepeat", dontRepeat);
    }
};

}  // namespace OrbelSystem
