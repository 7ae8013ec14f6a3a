#include "core/content/Content.h"

#include "core/content/ContentNeighbours.h"
#include "host/Log.h"

namespace OrbelSystem {

int Content::_CurrentSkipSegemnt = 0;
std::vector<bool> Content::_ActiveSkipSegments;
bool Content::_ForceSkip = false;
bool Content::_BlackedOutBySkip = false;

host::Event<>& Content::StartedSkipMode() {
    static host::Event<> e;
    return e;
}
host::Event<>& Content::EndedSkipMode() {
    static host::Event<> e;
    return e;
}
host::Event<>& Content::StartedSkipSegment() {
    static host::Event<> e;
    return e;
}
host::Event<>& Content::EndedSkipSegment() {
    static host::Event<> e;
    return e;
}

bool Content::InSkipMode() {
    return _ForceSkip ||
           (!_ActiveSkipSegments.empty() && _CurrentSkipSegemnt >= static_cast<int>(_ActiveSkipSegments.size()));
}

namespace {
void UndoBlackOut(bool& blackedOut) {
    if (!blackedOut) return;
    blackedOut = false;
    Neighbours::Interface().Show();
}
}  // namespace

void Content::StartSkipSegment(bool FadeOut) {
    host::Log::Info("start skip segment called");
    const bool wasEmpty = _ActiveSkipSegments.empty();
    _ActiveSkipSegments.push_back(FadeOut);
    if (InSkipMode() && FadeOut && !_BlackedOutBySkip) {
        _BlackedOutBySkip = true;
        Neighbours::Interface().Black();
    }
    if (wasEmpty) StartedSkipSegment().Raise();
}

void Content::EndSkipSegment() {
    host::Log::Info("end skip segment called");
    if (_ActiveSkipSegments.empty()) {
        host::Log::Warning("Unbalanced EndSkipSegment call.");
        return;
    }
    const bool wasSkipping = InSkipMode();
    _ActiveSkipSegments.pop_back();
    if (wasSkipping && !InSkipMode()) {
        _CurrentSkipSegemnt = 0;
        UndoBlackOut(_BlackedOutBySkip);
        EndedSkipMode().Raise();
    }
    if (_ActiveSkipSegments.empty()) EndedSkipSegment().Raise();
}

void Content::ClearSkipSegment() {
    host::Log::Info("clar skip segment called");
    const bool hadSegments = !_ActiveSkipSegments.empty();
    const bool wasSkipping = InSkipMode();
    _ActiveSkipSegments.clear();
    _ForceSkip = false;
    if (wasSkipping) {
        _CurrentSkipSegemnt = 0;
        UndoBlackOut(_BlackedOutBySkip);
        host::Log::Info("ending skip after segments cleared");
        EndedSkipMode().Raise();
    }
    if (hadSegments) EndedSkipSegment().Raise();
}

void Content::Skip() {
    if (_ActiveSkipSegments.empty()) return;
    _CurrentSkipSegemnt = static_cast<int>(_ActiveSkipSegments.size());
    _BlackedOutBySkip = _ActiveSkipSegments.back();
    if (_BlackedOutBySkip) Neighbours::Interface().Black();
    StartedSkipMode().Raise();
}

void Content::StartForceSkip() {
    host::Log::Info("Start force skip called");
    const bool wasSkipping = InSkipMode();
    _ForceSkip = true;
    Neighbours::Interface().Black();
    _BlackedOutBySkip = true;
    if (!wasSkipping) StartedSkipMode().Raise();
}

void Content::EndForcSkip() {
    host::Log::Info("end force skip called");
    const bool wasSkipping = InSkipMode();
    _ForceSkip = false;
    if (InSkipMode()) return;
    UndoBlackOut(_BlackedOutBySkip);
    if (wasSkipping) EndedSkipMode().Raise();
}

void Content::AssureHasSkipInstructions() {
    if (_SkipInstructionsAreSet) return;
    _SkipInstructionsAreSet = true;
    _SetSkipInstructions();
}

}  // namespace OrbelSystem
