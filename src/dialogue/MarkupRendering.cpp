#include "dialogue/MarkupRendering.h"

namespace OrbelSystem::TextMarkup {

void MarkupRenderingContext::Begin() {
    builder.clear();
    Results.clear();
    _aborted = false;
    _passedTime = 0;
}

void MarkupRenderingContext::End() { Results.push_back(builder); }

void MarkupRenderingContext::SplitChunk(bool isRuntime) {
    if (!settings.split && !builder.empty()) return;
    Results.push_back(builder);
    builder.clear();
    // The flag of a chunk index is set the first time it is produced and kept for later renders.
    if (ResultChunkIsRuntime.size() < Results.size()) ResultChunkIsRuntime.push_back(isRuntime);
}

std::string MarkupRenderingContext::GetResult() const {
    if (Results.empty()) return {};
    if (Results.size() == 1) return Results.front();
    std::string joined;
    for (const auto& chunk : Results) joined += chunk;
    return joined;
}

void MarkupRenderingContext::PassTime(float t) {
    _passedTime += t;
    if (_passedTime > time) _aborted = true;
}

}  // namespace OrbelSystem::TextMarkup
